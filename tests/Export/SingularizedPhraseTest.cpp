#include "Export/SingularizedPhrase.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

using namespace cindral;

TEST(SingularizedPhrase, FoldsTheLastWord)
{
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Open policies"), QStringLiteral("Open policy")},
        {QStringLiteral("new approaches"), QStringLiteral("new approach")},
        {QStringLiteral("tax boxes"), QStringLiteral("tax box")},
        {QStringLiteral("wishes"), QStringLiteral("wish")},
        {QStringLiteral("buzzes"), QStringLiteral("buzz")},
        {QStringLiteral("meeting notes"), QStringLiteral("meeting note")},
        {QStringLiteral("horses"), QStringLiteral("horse")},
        {QStringLiteral("stories"), QStringLiteral("story")},
        {QStringLiteral("  design   reviews "), QStringLiteral("design review")},
        {QStringLiteral("cafés"), QStringLiteral("café")},
    };
    for (const auto& [phrase, singular] : cases)
        EXPECT_EQ(singularizedPhrase(phrase), std::optional<QString>(singular)) << phrase.toStdString();
}

TEST(SingularizedPhrase, LeavesOtherPhrasesAlone)
{
    const QStringList phrases{
        QString(),           QStringLiteral("   "),      QStringLiteral("cats"),   QStringLiteral("maps"),
        QStringLiteral("status"), QStringLiteral("news"), QStringLiteral("analysis"), QStringLiteral("campus"),
        QStringLiteral("thesis"), QStringLiteral("process"), QStringLiteral("POLICIES"), QStringLiteral("project plan"),
        // Four user-perceived characters, though more UTF-16 units.
        QStringLiteral("e\u0301e\u0301e\u0301s"),
    };
    for (const QString& phrase : phrases)
        EXPECT_FALSE(singularizedPhrase(phrase).has_value()) << phrase.toStdString();
}
