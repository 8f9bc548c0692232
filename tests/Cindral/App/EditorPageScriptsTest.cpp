#include "App/EditorPageScripts.h"
#include "App/LabsFeature.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QObject>
#include <gtest/gtest.h>

TEST(EditorPageScripts, StringLiteralsReadBackAsTheText)
{
    const QString texts[] = {QString(), QStringLiteral("say \"hi\""), QStringLiteral("back\\slash"),
                             QStringLiteral("two\nlines\r\tand </script>"), QStringLiteral("\u00E9t\u00E9 \U0001F600"),
                             QStringLiteral("sep\u2028arator")};
    for (const QString& text : texts) {
        const QString literal = EditorPageScripts::javaScriptStringLiteral(text);
        ASSERT_TRUE(literal.startsWith(QLatin1Char('"')) && literal.endsWith(QLatin1Char('"')));
        EXPECT_FALSE(literal.contains(QLatin1Char('\n')));
        EXPECT_FALSE(literal.contains(QChar(0x2028)));
        const QJsonDocument back = QJsonDocument::fromJson(("[" + literal + "]").toUtf8());
        EXPECT_EQ(back.array().at(0).toString(), text);
    }
    EXPECT_EQ(EditorPageScripts::javaScriptStringLiteral(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(EditorPageScripts::editorCall(QStringLiteral("undo()")), QStringLiteral("window.TarvelCM?.undo();"));
    QObject plain;
    EXPECT_FALSE(EditorPageScripts::isWebEngineResponder(&plain));
    EXPECT_FALSE(EditorPageScripts::isWebEngineResponder(nullptr));
}

TEST(LabsFeature, RawValuesMatchExactly)
{
    EXPECT_EQ(LabsFeatures::fromRawValue(QStringLiteral("flashback")), LabsFeature::flashback);
    EXPECT_FALSE(LabsFeatures::fromRawValue(QStringLiteral("Flashback")));
    EXPECT_EQ(LabsFeatures::allCases().size(), 2);
    EXPECT_EQ(LabsFeatures::title(LabsFeature::integrityContradictions), QStringLiteral("Contradiction check (AI)"));
}
