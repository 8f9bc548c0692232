#include "Intelligence/RovovezuvTopicWords.h"

#include "Export/SingularizedPhrase.h"
#include "Platform/UnicodeText.h"

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>

namespace cindral::RovovezuvTopicWords {

namespace {

QSet<QString> wordSet(std::initializer_list<const char*> words)
{
    QSet<QString> set;
    set.reserve(static_cast<qsizetype>(words.size()));
    for (const char* word : words)
        set.insert(QString::fromLatin1(word));
    return set;
}

bool isSingleWord(const QString& key)
{
    return key.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() == 1;
}

bool hasNonASCIIByte(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return true;
    }
    return false;
}

// Canonically equivalent texts have the same NFD form; a match must not split
// a character, so a hit followed by a combining mark does not count.
bool canonicalContains(const QString& needle, const QString& text)
{
    const QString decomposedNeedle = UnicodeText::nfd(needle);
    const QString decomposedText = UnicodeText::nfd(text);
    if (decomposedNeedle.isEmpty())
        return true;
    const QList<qsizetype> boundaries = UnicodeText::graphemeBoundaries(decomposedText);
    QSet<qsizetype> boundarySet(boundaries.cbegin(), boundaries.cend());
    qsizetype from = 0;
    while (true) {
        const qsizetype at = decomposedText.indexOf(decomposedNeedle, from);
        if (at < 0)
            return false;
        if (boundarySet.contains(at) && boundarySet.contains(at + decomposedNeedle.size()))
            return true;
        from = at + 1;
    }
}

} // namespace

const QSet<QString>& genericTopicWords()
{
    static const QSet<QString> words = wordSet({
        "thing", "things", "stuff", "item", "items", "list", "lists", "part", "parts", "piece", "pieces",
        "point", "points", "place", "places", "area", "areas", "level", "levels", "line", "lines", "step",
        "steps", "type", "types", "kind", "kinds", "sort", "value", "values", "version", "versions", "option",
        "options", "detail", "details", "example", "examples", "number", "numbers", "group", "groups", "set",
        "sets", "case", "cases", "side", "sides", "end", "ends", "front", "back", "top", "bottom", "middle",
        "order", "form", "forms", "field", "fields", "entry", "entries", "section", "sections", "page",
        "pages", "file", "files", "folder", "folders", "document", "documents", "doc", "docs", "text", "word",
        "words", "title", "titles", "name", "names", "label", "labels", "tag", "tags", "link", "links",
        "path", "paths", "view", "views", "mode", "modes", "state", "status", "space", "spaces", "size",
        "range", "total", "amount", "count", "rate", "score", "block", "blocks", "row", "rows", "column",
        "columns", "table", "tables", "box", "card", "cards", "button", "buttons", "menu", "panel", "window",
        "screen", "tab", "tabs", "index", "key", "keys", "format", "template", "templates", "draft", "drafts",
        "copy", "copies", "sample", "samples", "record", "records", "source", "target", "input", "output",
        "setting", "settings", "feature", "features", "tool", "tools", "app", "apps", "object", "objects",
        "user", "users", "person", "people", "team", "teams", "member", "members", "someone", "everyone",
        "customer", "customers", "client", "clients", "owner", "owners", "friend", "friends", "family",
        "manager", "author", "reader", "readers", "guest", "admin", "time", "times", "day", "days", "week",
        "weeks", "month", "months", "year", "years", "hour", "hours", "minute", "minutes", "morning",
        "evening", "night", "afternoon", "date", "dates", "moment", "period", "season", "weekend", "tonight",
        "tomorrow", "yesterday", "later", "soon", "early", "late", "daily", "weekly", "monthly", "yearly",
        "annual", "schedule", "deadline", "calendar", "work", "works", "job", "jobs", "task", "project",
        "projects", "plan", "plans", "planning", "goal", "goals", "process", "processes", "system", "systems",
        "method", "methods", "approach", "way", "ways", "issue", "issues", "problem", "problems", "change",
        "changes", "update", "updates", "result", "results", "reason", "reasons", "idea", "ideas", "thought",
        "thoughts", "topic", "topics", "theme", "themes", "question", "answer", "answers", "fact", "facts",
        "summary", "summaries", "overview", "review", "reviews", "research", "study", "analysis", "report",
        "reports", "meeting", "meetings", "call", "calls", "session", "sessions", "event", "events",
        "discussion", "conversation", "feedback", "comment", "comments", "request", "requests", "response",
        "progress", "priority", "priorities", "risk", "risks", "cost", "costs", "budget", "price", "prices",
        "money", "effort", "focus", "context", "scope", "impact", "outcome", "outcomes", "decision", "action",
        "actions", "reminder", "reminders", "todo", "notes", "note", "info", "information", "data", "content",
        "history", "log", "logs", "lesson", "lessons", "learning", "practice", "habit", "habits", "routine",
        "test", "tests", "testing", "check", "checks", "fix", "fixes", "bug", "bugs", "error", "errors",
        "support", "help", "guide", "setup", "release", "launch", "export", "import", "capture", "vault",
        "local", "sync", "search", "save", "share", "edit", "edits", "writing", "reading", "workflow", "make",
        "makes", "making", "take", "takes", "taking", "give", "gives", "use", "uses", "try", "tries",
        "trying", "tried", "find", "finds", "found", "show", "shows", "showed", "tell", "ask", "asks",
        "asked", "worked", "working", "called", "move", "moved", "moving", "write", "wrote", "written", "run",
        "runs", "running", "ran", "build", "builds", "building", "built", "ship", "shipped", "shipping",
        "send", "sent", "sending", "open", "opened", "close", "closed", "finish", "finished", "follow",
        "following", "checked", "compare", "compared", "consider", "discuss", "discussed", "explore",
        "improve", "improved", "measure", "measured", "remember", "forget", "learn", "learned", "think",
        "thinking", "know", "knew", "feel", "felt", "seem", "seems", "went", "going", "come", "came",
        "coming", "start", "starting", "stop", "stopped", "wait", "waiting", "planned", "updated", "reviewed",
        "changed", "add", "adding", "remove", "removed", "create", "delete", "deleted", "keep", "kept",
        "leave", "left", "turn", "turned", "helped", "talk", "talked", "meet", "met", "watch", "watched",
        "listen", "play", "played", "buy", "bought", "pay", "paid", "book", "booked", "clean", "cleaned",
        "prepare", "prepared", "scheduled", "drafted", "tested", "fixed", "done", "maybe", "random",
        "getting", "doing", "having", "saying", "looking", "thanks", "good", "great", "better", "best", "bad",
        "worse", "worst", "big", "small", "large", "little", "long", "short", "high", "low", "full", "empty",
        "easy", "hard", "simple", "quick", "slow", "fast", "faster", "slower", "important", "main", "general",
        "special", "common", "different", "similar", "real", "clear", "clearly", "quickly", "really", "right",
        "wrong", "true", "false", "sure", "possible", "able", "free", "whole", "final", "next", "previous",
        "recent", "public", "private", "personal", "global", "online", "offline", "active", "ready", "useful",
        "nice", "interesting", "honest", "tricky", "other", "another", "each", "several", "few", "most",
        "more", "less", "least", "enough", "again", "always", "never", "often", "sometimes", "usually",
        "today", "also", "still", "already", "almost", "only", "even", "just", "well", "much", "many",
    });
    return words;
}

const QSet<QString>& calendarTopicWords()
{
    static const QSet<QString> words = wordSet({
        "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "mon", "tue", "tues",
        "wed", "thu", "thur", "thurs", "fri", "sat", "sun", "january", "february", "march", "april", "may",
        "june", "july", "august", "september", "october", "november", "december", "jan", "feb", "mar", "apr",
        "jun", "jul", "aug", "sep", "sept", "oct", "nov", "dec", "weekday", "weekend", "yesterday",
        "tomorrow", "tonight",
    });
    return words;
}

bool keepsTopicKey(const QString& key, int notesWithoutLowercase, int notesWithLowercase, int notesAsName)
{
    if (!isSingleWord(key))
        return true;
    const QString word = key.split(QLatin1Char(' '), Qt::SkipEmptyParts).first();
    if (calendarTopicWords().contains(word))
        return false;
    if (!genericTopicWords().contains(word))
        return true;
    return notesWithoutLowercase >= 2 && notesWithoutLowercase >= 4 * notesWithLowercase && notesAsName >= 2;
}

bool containsCanonicalASCIITarget(const QString& text)
{
    // In UTF-8 every byte below 0x80 is the ASCII character itself, so the
    // UTF-16 units can be tested directly.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u'K' || u == u'`')
            return true;
    }
    return false;
}

bool fastContains(const QString& needle, const QString& text)
{
    const QByteArray needleBytes = needle.toUtf8();
    const QByteArray textBytes = text.toUtf8();
    const bool textHasNonASCII = hasNonASCIIByte(textBytes);
    if (textBytes.contains(needleBytes)) {
        if (!textHasNonASCII)
            return true;
        return canonicalContains(needle, text);
    }
    if (!textHasNonASCII)
        return false;
    if (!hasNonASCIIByte(needleBytes) && !containsCanonicalASCIITarget(needle))
        return false;
    return canonicalContains(needle, text);
}

QHash<QString, QStringList> singularGroups(const QSet<QString>& names, const QSet<QString>& known)
{
    QHash<QString, QStringList> groups;
    for (const QString& name : names) {
        const std::optional<QString> singular = singularizedPhrase(name);
        const QString key = (singular && known.contains(*singular)) ? *singular : name;
        groups[key].append(name);
    }
    return groups;
}

} // namespace cindral::RovovezuvTopicWords
