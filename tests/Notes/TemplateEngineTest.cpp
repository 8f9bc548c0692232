#include "Notes/TemplateEngine.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

const QTimeZone berlin("Europe/Berlin");

// 09:30 on 1 May 2024 in Berlin (a Wednesday).
QDateTime mayFirst()
{
    return QDateTime(QDate(2024, 5, 1), QTime(9, 30), berlin);
}

RenderedTemplate render(const QString& text, const QString& title = QStringLiteral("Plan"))
{
    return TemplateEngine::render(text, title, mayFirst(), berlin);
}

} // namespace

TEST(TemplateEngine, FillsTitleDateTimeAndCursor)
{
    const RenderedTemplate r = render(QStringLiteral("# {{title}}\n\nCreated {{date}} {{time}}\n\n{{cursor}}"));
    const QString before = QStringLiteral("# Plan\n\nCreated 2024-05-01 09:30\n\n");
    EXPECT_EQ(r.text, before);
    EXPECT_EQ(r.cursorOffset, before.size());

    EXPECT_EQ(render(QStringLiteral("\U0001F600{{cursor}}a{{cursor}}")),
              (RenderedTemplate{QStringLiteral("\U0001F600a"), 2}));
    EXPECT_EQ(render(QStringLiteral("no tokens {{Date}} {{ date }} {{author}}")),
              (RenderedTemplate{QStringLiteral("no tokens {{Date}} {{ date }} {{author}}"), std::nullopt}));
    // A title is inserted verbatim: its date token is not expanded, its cursor marker is found.
    EXPECT_EQ(render(QStringLiteral("{{title}}!"), QStringLiteral("a {{date}} {{cursor}}b")),
              (RenderedTemplate{QStringLiteral("a {{date}} b!"), 11}));
}

TEST(TemplateEngine, MomentFormattedTokens)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"{{date:dddd, D MMMM YYYY}}", "Wednesday, 1 May 2024"},
        {"{{time:h:mm A}} / {{date:[Week] ww}}", "9:30 AM / Week 18"},
        {"{{date:}}|", "|"},
        {"x {{date:YYYY", "x {{date:YYYY"},
        {"{{date:YYYY}} {{date:MM", "2024 {{date:MM"},
        {"{{date:YYYY then {{title}} after", "2024 t94n {{tit4 after"},
        {"{{date:[{{date:]YYYY}}", "{{date:2024"},
        {"{{time:HH}}{{date:MM}}{{time}}", "090509:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(render(QString::fromUtf8(c.in)).text, QString::fromUtf8(c.out)) << c.in;
}

TEST(TemplateEngine, FormattingUsesTheZoneAndPosixNames)
{
    const QDateTime utc(QDate(2024, 12, 31), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(TemplateEngine::formattedDate(utc, QStringLiteral("yyyy-MM-dd HH:mm"), berlin),
              QStringLiteral("2025-01-01 00:30"));
    EXPECT_EQ(TemplateEngine::formattedDate(utc, QStringLiteral("EEEE MMMM"), QTimeZone::utc()),
              QStringLiteral("Tuesday December"));
    // Without a zone the system's is used.
    EXPECT_EQ(TemplateEngine::formattedDate(utc, QStringLiteral("HH:mm")), utc.toLocalTime().toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(TemplateEngine::icuFormat(QStringLiteral("YYYY-MM-DD")), QStringLiteral("yyyy-MM-dd"));
}
