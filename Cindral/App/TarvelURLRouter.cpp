#include "App/TarvelURLRouter.h"

#include "Vault/VaultPathContainment.h"
#include "Vault/VaultScanPolicy.h"

#include <QFileInfo>

namespace TarvelURLRouter {

namespace {

const QString kScheme = QStringLiteral("tarvel");
constexpr qsizetype kMaxDisplayedWordLength = 64;

QString trimmedSlashes(QString text)
{
    while (text.startsWith(QLatin1Char('/')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

bool isControlOrDirection(char32_t c)
{
    const auto category = QChar::category(c);
    if (category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph)
        return true;
    // Embedding, override and isolate marks can make a message read backwards.
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
        || c == 0x061C;
}

// Paths from outside name something below a vault: nothing absolute, nothing
// that climbs.
bool isPlainRelativePath(const QString& path)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalized.startsWith(QLatin1Char('/')) || normalized.startsWith(QLatin1Char('~')))
        return false;
    const auto pieces = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !pieces.contains(QStringLiteral(".."));
}

void routeOpen(const QUrl& url, TarvelURLRouterHost& host)
{
    std::optional<QString> value = queryValue(QStringLiteral("note"), url);
    if (!value)
        value = queryValue(QStringLiteral("file"), url);
    if (!value)
        value = queryValue(QStringLiteral("title"), url);
    if (!value || value->isEmpty()) {
        host.setValidationStatus(QStringLiteral("tarvel://open needs a ?note= parameter."));
        return;
    }
    // Only the note part is a path; the alias and heading are not.
    QString notePart = value->section(QLatin1Char('|'), 0, 0);
    notePart = notePart.section(QLatin1Char('#'), 0, 0).trimmed();
    if (!notePart.isEmpty()) {
        bool contained = isPlainRelativePath(notePart);
        if (contained) {
            if (const auto vault = host.wikiLinkVaultFolder()) {
                QString relative = notePart;
                relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
                contained = cindral::VaultPathContainment::containedURL(relative, *vault).has_value();
            }
        }
        if (!contained) {
            host.setValidationStatus(QStringLiteral("That note path is not inside the active vault."));
            return;
        }
    }
    host.openWikiLink(*value);
}

void routeManuscript(const QUrl& url, TarvelURLRouterHost& host)
{
    std::optional<QString> value = queryValue(QStringLiteral("note"), url);
    if (!value)
        value = queryValue(QStringLiteral("file"), url);
    if (!value || value->isEmpty()) {
        host.openManuscript(std::nullopt);
        return;
    }
    const auto vault = host.selectedVaultFolder();
    if (!vault) {
        host.setValidationStatus(QStringLiteral("Open a vault before opening a manuscript."));
        return;
    }
    std::optional<QString> file;
    if (value->startsWith(QLatin1Char('/'))) {
        if (cindral::VaultPathContainment::contains(*value, *vault))
            file = cindral::VaultPathContainment::canonical(*value);
    } else if (isPlainRelativePath(*value)) {
        QString relative = *value;
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        file = cindral::VaultPathContainment::containedURL(relative, *vault);
    }
    if (!file) {
        host.setValidationStatus(QStringLiteral("That note path is not inside the active vault."));
        return;
    }
    host.openManuscript(file);
}

void routeCanvas(const QUrl& url, TarvelURLRouterHost& host)
{
    const auto vault = host.selectedVaultFolder();
    if (!vault) {
        host.setValidationStatus(QStringLiteral("Open a vault before opening a canvas."));
        return;
    }
    const auto file = queryValue(QStringLiteral("file"), url);
    if (!file || file->isEmpty()) {
        host.createCanvas();
        return;
    }
    const auto canvas = visibleCanvasPath(*file, *vault);
    if (!canvas) {
        host.setValidationStatus(QStringLiteral("That canvas path is not a visible board in the active vault."));
        return;
    }
    host.openCanvas(*canvas);
}

} // namespace

QString action(const QUrl& url)
{
    if (!url.isValid())
        return {};
    const QString hostPart = url.host();
    if (!hostPart.isEmpty())
        return hostPart.toLower();
    return trimmedSlashes(url.path(QUrl::FullyDecoded)).toLower();
}

std::optional<QString> queryValue(const QString& name, const QUrl& url)
{
    if (!url.hasQuery())
        return std::nullopt;
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString& item : query.split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QString rawName = equals < 0 ? item : item.left(equals);
        if (QUrl::fromPercentEncoding(rawName.toUtf8()) != name)
            continue;
        if (equals < 0)
            return std::nullopt;
        return QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8()).trimmed();
    }
    return std::nullopt;
}

std::optional<AppActionRequest> appActionRequest(const QUrl& url)
{
    if (url.scheme().toLower() != kScheme)
        return std::nullopt;
    const QString word = action(url);
    if (word == QLatin1StringView("daily"))
        return AppActionRequest::openDailyNote;
    if (word == QLatin1StringView("today"))
        return AppActionRequest::openToday;
    if (word == QLatin1StringView("capture"))
        return AppActionRequest::quickCapture;
    if (word == QLatin1StringView("ask"))
        return AppActionRequest::askTarvel;
    return std::nullopt;
}

std::optional<QString> visibleCanvasPath(const QString& path, const QString& vaultFolder)
{
    QString normalized = path;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalized.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList pieces = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.isEmpty() || pieces.contains(QStringLiteral("..")))
        return std::nullopt;
    for (const QString& piece : pieces) {
        if (cindral::VaultScanPolicy::shouldSkipUserVisibleDirectoryName(piece))
            return std::nullopt;
    }
    // Both sides resolved: a vault reached through a link holds its canvases
    // at the link's target.
    const QString root = cindral::VaultPathContainment::canonical(vaultFolder);
    const QString candidate = cindral::VaultPathContainment::canonical(
        cindral::VaultPathContainment::standardized(vaultFolder + QLatin1Char('/') + pieces.join(QLatin1Char('/'))));
    if (!cindral::VaultPathContainment::contains(candidate, root))
        return std::nullopt;
    const QFileInfo info(candidate);
    if (info.suffix().toLower() != QLatin1StringView("canvas") || !info.exists())
        return std::nullopt;
    return candidate;
}

std::optional<TaskCompletionRequest> taskCompletionRequest(const QUrl& url)
{
    if (url.scheme().toLower() != kScheme || action(url) != QLatin1StringView("task"))
        return std::nullopt;
    if (trimmedSlashes(url.path(QUrl::FullyDecoded)).toLower() != QLatin1StringView("complete"))
        return std::nullopt;
    const auto note = queryValue(QStringLiteral("note"), url);
    const auto line = queryValue(QStringLiteral("line"), url);
    const auto text = queryValue(QStringLiteral("text"), url);
    if (!note || note->isEmpty() || !line || line->isEmpty() || !text || text->isEmpty())
        return std::nullopt;
    QString digits = *line;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    if (digits.isEmpty()
        || !std::all_of(digits.cbegin(), digits.cend(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    bool ok = false;
    const qint64 number = (line->startsWith(QLatin1Char('+')) ? line->mid(1) : *line).toLongLong(&ok, 10);
    if (!ok || number < 1)
        return std::nullopt;
    return TaskCompletionRequest{*note, number, *text};
}

void completeTask(const QUrl& url, TarvelURLRouterHost& host)
{
    const auto request = taskCompletionRequest(url);
    if (!request) {
        host.setValidationStatus(QStringLiteral("tarvel://task/complete needs note=, line= (1-based) and text=."));
        return;
    }
    const QString notMarkdown =
        QStringLiteral("That task's note isn't a Markdown file in the open vault. Nothing was changed.");
    const auto vault = host.selectedVaultFolder();
    if (!vault) {
        host.setValidationStatus(notMarkdown);
        return;
    }
    const auto file = cindral::VaultPathContainment::containedURL(request->notePath, *vault);
    if (!file) {
        host.setValidationStatus(notMarkdown);
        return;
    }
    const QFileInfo info(*file);
    const QString extension = info.suffix().toLower();
    if (extension != QLatin1StringView("md") && extension != QLatin1StringView("markdown")) {
        host.setValidationStatus(notMarkdown);
        return;
    }
    switch (host.completeTask(*file, request->text, request->line - 1)) {
    case TaskEditOutcome::updated:
        host.setAnalyzedStatus(QStringLiteral("Completed \u201C") + request->text + QStringLiteral("\u201D in ")
                               + info.completeBaseName() + QLatin1Char('.'));
        break;
    case TaskEditOutcome::unchanged:
        host.setAnalyzedStatus(QStringLiteral("\u201C") + request->text + QStringLiteral("\u201D was already done."));
        break;
    case TaskEditOutcome::refused:
    case TaskEditOutcome::failed:
        break;
    }
}

QString displayableWord(const QString& word)
{
    QString clean;
    qsizetype kept = 0;
    bool cut = false;
    for (char32_t c : word.toUcs4()) {
        if (isControlOrDirection(c))
            continue;
        if (kept == kMaxDisplayedWordLength) {
            cut = true;
            break;
        }
        clean += QString::fromUcs4(&c, 1);
        ++kept;
    }
    if (cut)
        clean += QChar(0x2026);
    return clean;
}

void route(const QUrl& url, TarvelURLRouterHost& host)
{
    if (url.scheme().isEmpty() || url.scheme().toLower() != kScheme)
        return;
    const QString word = action(url);
    host.showMainWindow();
    if (host.isSecurityLockEngaged())
        return;
    if (const auto request = appActionRequest(url)) {
        host.activateApplication();
        AppActionDispatch::shared().dispatch(*request);
        return;
    }
    if (word == QLatin1StringView("search")) {
        const auto q = queryValue(QStringLiteral("q"), url);
        if (q && !q->isEmpty())
            host.setMenuSearchQuery(*q);
        host.showSearchPanel();
    } else if (word == QLatin1StringView("open")) {
        routeOpen(url, host);
    } else if (word == QLatin1StringView("manuscript")) {
        routeManuscript(url, host);
    } else if (word == QLatin1StringView("canvas")) {
        routeCanvas(url, host);
    } else if (word == QLatin1StringView("new")) {
        host.createNoteFromLink(queryValue(QStringLiteral("title"), url).value_or(QString()),
                                queryValue(QStringLiteral("content"), url).value_or(QString()));
    } else if (word == QLatin1StringView("task")) {
        completeTask(url, host);
    } else {
        host.setValidationStatus(QStringLiteral("Unknown tarvel:// action \u201C") + displayableWord(word)
                                 + QStringLiteral("\u201D. Known: daily, today, capture, ask, search, open, "
                                                  "manuscript, canvas, new, task."));
    }
}

} // namespace TarvelURLRouter
