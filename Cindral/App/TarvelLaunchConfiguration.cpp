#include "App/TarvelLaunchConfiguration.h"

#include <QDir>

QString TarvelLaunchConfiguration::defaultsSuiteName() const
{
    if (uiTestDefaultsSuite && !uiTestDefaultsSuite->isEmpty())
        return *uiTestDefaultsSuite;
    return QStringLiteral("com.ostrevanco.tarvel.ui-testing");
}

std::optional<QString> TarvelLaunchConfiguration::uiTestStateDirectory() const
{
    if (!isUITesting)
        return std::nullopt;
    // The suite name becomes one folder name; never let it climb out.
    QString suite = defaultsSuiteName();
    suite.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (suite == QLatin1StringView(".") || suite == QLatin1StringView(".."))
        suite = QStringLiteral("com.ostrevanco.tarvel.ui-testing");
    return QDir(QDir::tempPath()).filePath(QStringLiteral("tarvel-uitest-state/") + suite);
}
