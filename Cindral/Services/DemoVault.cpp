#include "Services/DemoVault.h"

#include "Vault/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace DemoVault {

namespace {

const char* welcome =
    "# Welcome to Tarvel \xF0\x9F\x91\x8B\n\n"
    "Tarvel is a notebook made of plain text files that live in a folder on your computer. Nothing is uploaded, "
    "there is no account, and every note is an ordinary Markdown file that opens in any other application.\n\n"
    "This demo vault follows one small project, a long weekend in Lisbon, so that you can see how notes, links, "
    "tags and checklists fit together.\n\n"
    "## Four things to try\n\n"
    "1. **Write.** Press Ctrl+N for a new note and start typing.\n"
    "2. **Link.** Type `[[` and pick a note. Start with [[Trip to Lisbon]].\n"
    "3. **Tick.** Type `- [ ]` for a checklist item and click its box.\n"
    "4. **Find.** Press Ctrl+K and type part of a note's name.\n\n"
    "## How this folder is organized\n\n"
    "- [[Trip to Lisbon]] is the hub note: everything about the trip links from there.\n"
    "- **Daily Notes** holds one note per day, starting with today's.\n"
    "- **Inbox** holds quick captures that are not sorted yet.\n"
    "- **Meetings** holds meeting write-ups.\n\n"
    "## Good to know\n\n"
    "- Words starting with # become tags, like #travel.\n"
    "- A link shown in red points to a note that does not exist yet; clicking it creates the note.\n"
    "- AI features stay off until you add a key under Settings \xE2\x86\x92 AI.";

const char* trip =
    "# Trip to Lisbon\n\n"
    "Four days in Lisbon in late spring: old town, good food, one day out of the city.\n\n"
    "Tags: #travel #lisbon\n\n"
    "## Decided\n\n"
    "- Fly out Thursday morning, back Sunday night.\n"
    "- Stay in Alfama, close to the river.\n"
    "- Keep Saturday free for a day trip.\n\n"
    "## Still to sort out\n\n"
    "- [x] Book the flights\n"
    "- [ ] Book the apartment\n"
    "- [ ] Buy a transport card on arrival\n"
    "- [ ] Plan the [[Day Trip to Sintra]]\n\n"
    "## Related notes\n\n"
    "- [[Packing List]]\n"
    "- [[Places to Eat in Lisbon]]\n"
    "- [[Planning call with Sam]]";

const char* packing =
    "# Packing List\n\n"
    "For [[Trip to Lisbon]]. Four days, carry-on only.\n\n"
    "Tags: #travel\n\n"
    "## Clothes\n\n"
    "- [x] Comfortable walking shoes\n"
    "- [ ] Light jacket for the evenings\n"
    "- [ ] Swimwear\n\n"
    "## Everything else\n\n"
    "- [ ] Passport\n"
    "- [ ] Phone charger and plug adapter\n"
    "- [ ] Sunglasses\n"
    "- [ ] Reusable water bottle";

const char* eat =
    "# Places to Eat in Lisbon\n\n"
    "Collected from friends for [[Trip to Lisbon]].\n\n"
    "Tags: #lisbon #food\n\n"
    "- **Time Out Market** for trying a bit of everything on the first evening.\n"
    "- **A small tasca in Alfama** for grilled sardines, wherever the queue is longest.\n"
    "- **Pastéis de Belém** for the custard tarts, early before the crowds.\n"
    "- A picnic at a viewpoint at sunset.\n\n"
    "Which one is worth a reservation?";

const char* meeting =
    "# Planning call with Sam\n\n"
    "Quick 20-minute call about [[Trip to Lisbon]].\n\n"
    "Tags: #travel\n\n"
    "## What we decided\n\n"
    "- Sam books the apartment, I book the flights.\n"
    "- We split costs evenly and settle up after the trip.\n"
    "- Saturday is the day out of the city.\n\n"
    "## Next steps\n\n"
    "- [ ] Sam sends two apartment options by Friday\n"
    "- [ ] Check train times to Sintra\n"
    "- [ ] Share the packing list\n\n"
    "## Open question\n\n"
    "Do we rent a car for Saturday or take the train?\n\n"
    "*Tarvel can record a meeting and write a note like this one for you: see the Minutes tab.*";

QString dailyNote(const QDateTime& now)
{
    const QString title = QLocale::system().toString(now.date(), QStringLiteral("dddd, MMMM d"));
    return QStringLiteral("# ") + title
        + QStringLiteral("\n\n## Today\n\n- [x] Water the plants\n- [ ] Confirm the apartment for [[Trip to Lisbon]]\n"
                         "- [ ] Reply to Sam\n- [ ] Renew the travel insurance\n\n## Notes\n\n"
                         "Started the [[Packing List]]; still missing an adapter.");
}

} // namespace

std::expected<QString, QString> createFolder(const QString& applicationSupportFolder, const QDateTime& now)
{
    return writeNotes(QDir(applicationSupportFolder).filePath(QStringLiteral("Tarvel/Demo Vault")), now);
}

std::expected<QString, QString> writeNotes(const QString& root, const QDateTime& now)
{
    for (const QString& folder : {root, root + QStringLiteral("/Daily Notes"), root + QStringLiteral("/Inbox"),
                                  root + QStringLiteral("/Meetings")}) {
        if (!QDir().mkpath(folder))
            return std::unexpected(QStringLiteral("Could not create the folder ") + folder);
    }
    // The file name always uses Western digits and the Gregorian year.
    const QString today = QLocale::c().toString(now.date(), QStringLiteral("yyyy-MM-dd"));
    const QList<std::pair<QString, QString>> files = {
        {QStringLiteral("Welcome to Tarvel.md"), QString::fromUtf8(welcome)},
        {QStringLiteral("Trip to Lisbon.md"), QString::fromUtf8(trip)},
        {QStringLiteral("Packing List.md"), QString::fromUtf8(packing)},
        {QStringLiteral("Places to Eat in Lisbon.md"), QString::fromUtf8(eat)},
        {QStringLiteral("Daily Notes/") + today + QStringLiteral(".md"), dailyNote(now)},
        {QStringLiteral("Meetings/Planning call with Sam.md"), QString::fromUtf8(meeting)},
        {QStringLiteral("Inbox/Ride tram 28 early.md"),
         QStringLiteral("Idea: ride tram 28 right after it starts running, before the crowds. Good for photos. #idea #lisbon")},
        {QStringLiteral("Inbox/Do we need a plug adapter.md"),
         QStringLiteral("Question: does Portugal use the same plugs as the rest of Europe? Check before buying anything. "
                        "#question #travel")},
    };
    for (const auto& [relative, content] : files) {
        const QString path = QDir(root).filePath(relative);
        if (QFileInfo::exists(path))
            continue; // never overwrite a note the user may have changed
        if (auto written = cindral::AtomicFile::write(path, content.toUtf8()); !written)
            return std::unexpected(written.error().description());
    }
    return root;
}

} // namespace DemoVault
