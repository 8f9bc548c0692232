#include "Platform/DesktopMailClient.h"
#include "Services/AutomaticUpdateCheckService.h"
#include "Services/MeetingNotesEmailComposer.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(DesktopMailClientTest, OnlyPlainAddressesFollowTheOptions)
{
    const QStringList arguments = DesktopMailClient::composeArguments(
        {QStringLiteral("ana@example.com"), QStringLiteral("--attach=/etc/passwd@x"), QStringLiteral("not an address")},
        QStringLiteral("--subject"), QStringLiteral("-body"), {QStringLiteral("/tmp/notes.md")});
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("--subject"),
                                      QStringLiteral("--body"), QStringLiteral("-body"), QStringLiteral("--attach"),
                                      QStringLiteral("/tmp/notes.md"), QStringLiteral("ana@example.com")}));
}

TEST(DesktopMailClientTest, AMailLinkCarriesEveryCharacterOfTheDraft)
{
    const QUrl url = DesktopMailClient::mailtoURL({QStringLiteral("ana@example.com"), QStringLiteral("bo@example.com")},
                                                  QStringLiteral("Notes — Q3 & budget (2026-03-02)"),
                                                  QStringLiteral("Line one\nx=1&y=2 #tag 100%\n"));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("ana@example.com,bo@example.com"));
    const QString encoded = url.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(encoded.contains(QStringLiteral("subject=Notes%20%E2%80%94%20Q3%20%26%20budget%20%282026-03-02%29")))
        << encoded.toStdString();
    EXPECT_TRUE(encoded.contains(QStringLiteral("body=Line%20one%0D%0Ax%3D1%26y%3D2%20%23tag%20100%25%0D%0A")))
        << encoded.toStdString();
    EXPECT_TRUE(DesktopMailClient::mailtoURL({}, QStringLiteral("s"), QString())
                    .toString(QUrl::FullyEncoded)
                    .startsWith(QStringLiteral("mailto:?subject=s")));
}

TEST(MeetingNotesEmailComposerTest, TheAttachmentGetsASafeMarkdownFileName)
{
    const struct {
        const char* title;
        const char* file;
    } cases[] = {
        {"Weekly sync", "Weekly sync.md"},
        {"Q3/Q4: plan?", "Q3-Q4- plan-.md"},
        {"  ", "Meeting Notes.md"},
        {"../secret", "-secret.md"},
        {"line\nbreak", "line-break.md"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppKitMeetingNotesEmailComposer::attachmentFileName(QString::fromUtf8(c.title)), QString::fromUtf8(c.file))
            << c.title;
}

TEST(AutomaticUpdateCheckServiceTest, AutomaticChecksAreOnUnlessStoredAsFalse)
{
    QTemporaryDir dir;
    QSettings defaults(dir.filePath(QStringLiteral("d.ini")), QSettings::IniFormat);
    const auto make = [&defaults] {
        return std::make_unique<AutomaticUpdateCheckService>(defaults, std::nullopt, false, QStringLiteral("1.0"));
    };
    EXPECT_TRUE(make()->isEnabled()) << "absent";
    defaults.setValue(QString(AutomaticUpdateCheckService::automaticChecksKey), QStringLiteral("sometimes"));
    EXPECT_TRUE(make()->isEnabled()) << "not a Boolean";

    const auto service = make();
    int changes = 0;
    QObject::connect(service.get(), &AutomaticUpdateCheckService::changed, [&changes] { ++changes; });
    service->setEnabled(false);
    service->setEnabled(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(make()->isEnabled()) << "the choice was stored";
}
