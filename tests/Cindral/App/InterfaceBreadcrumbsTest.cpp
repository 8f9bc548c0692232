#include "App/InterfaceBreadcrumbs.h"

#include "AppTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(InterfaceBreadcrumbs, AppendsInOrderAndRotatesPastTheCap)
{
    testApplication();
    QTemporaryDir support;
    InterfaceBreadcrumbs::setSupportRoot(support.path());
    const QString log = InterfaceBreadcrumbs::logFilePath();
    EXPECT_EQ(log, support.filePath(QStringLiteral("diagnostics/chrome-breadcrumbs.log")));

    for (int i = 0; i < 50; ++i)
        InterfaceBreadcrumbs::record(QStringLiteral("line %1").arg(i));
    InterfaceBreadcrumbs::flush();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    file.close();
    ASSERT_EQ(lines.size(), 50);
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ \\| line 7$"));
    EXPECT_TRUE(shape.match(lines.at(7)).hasMatch()) << lines.at(7).toStdString();
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral("line 49")));

    // Exactly at the cap: appended to; one byte over: rotated first.
    const QString previous = support.filePath(QStringLiteral("diagnostics/chrome-breadcrumbs.prev.log"));
    auto fill = [&](qint64 size) {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(size, 'x'));
    };
    fill(InterfaceBreadcrumbs::sizeCap);
    InterfaceBreadcrumbs::appendLine(QStringLiteral("a\n"));
    EXPECT_EQ(QFileInfo(log).size(), InterfaceBreadcrumbs::sizeCap + 2);
    EXPECT_FALSE(QFileInfo::exists(previous));
    InterfaceBreadcrumbs::appendLine(QStringLiteral("b\n"));
    EXPECT_EQ(QFileInfo(previous).size(), InterfaceBreadcrumbs::sizeCap + 2);
    EXPECT_EQ(QFileInfo(log).size(), 2);
    InterfaceBreadcrumbs::setSupportRoot({});
}
