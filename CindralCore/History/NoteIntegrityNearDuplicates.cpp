// Near-duplicate detection by the Jaccard similarity of word 3-shingles.
#include "History/NoteIntegrity.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace cindral::NoteIntegrity {

namespace {

constexpr qsizetype bytesPerText = 1 << 20;
constexpr qsizetype shinglesPerText = 1024;
constexpr qsizetype signatureLength = 20;
constexpr qsizetype idsPerIndexEntry = 32;
constexpr int titleKeyWeight = 21;
constexpr int signatureShingleWeight = 1;
constexpr qsizetype candidatesPerNote = 64;

} // namespace

// Ids and shingles sort by Unicode scalar values of their composed form.
bool scalarOrderLess(const QString& a, const QString& b)
{
    if (a == b)
        return false;
    return a.normalized(QString::NormalizationForm_C).toUcs4() < b.normalized(QString::NormalizationForm_C).toUcs4();
}

QSet<QString> shingles(const QString& text)
{
    const QByteArray bytes = text.toUtf8().left(bytesPerText);
    QSet<QString> set;
    QStringList window;
    QByteArray word;
    const auto completeWord = [&]() -> bool {
        if (word.isEmpty())
            return false;
        window.append(QString::fromLatin1(word));
        word.clear();
        if (window.size() == 3) {
            set.insert(window.join(QLatin1Char(' ')));
            window.removeFirst();
        }
        return set.size() >= shinglesPerText;
    };
    for (const char c : bytes) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
            word.append(c);
        } else if (c >= 'A' && c <= 'Z') {
            word.append(static_cast<char>(c - 'A' + 'a'));
        } else if (completeWord()) {
            return set;
        }
    }
    if (completeWord())
        return set;
    if (set.isEmpty())
        return QSet<QString>(window.begin(), window.end());
    return set;
}

double jaccardSimilarity(const QSet<QString>& a, const QSet<QString>& b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    const QSet<QString>& small = a.size() <= b.size() ? a : b;
    const QSet<QString>& large = a.size() <= b.size() ? b : a;
    qsizetype shared = 0;
    for (const QString& s : small)
        shared += large.contains(s);
    return static_cast<double>(shared) / static_cast<double>(a.size() + b.size() - shared);
}

NearDuplicateContext::NearDuplicateContext(const QList<Note>& notes, const Cancelled& cancelled)
{
    for (const Note& note : notes) {
        if (cancelled && cancelled())
            break;
        notesByID.insert(note.id, note);
        const QSet<QString> set = shingles(note.text);
        shinglesByID.insert(note.id, set);
        QStringList signature = set.values();
        std::sort(signature.begin(), signature.end(), scalarOrderLess);
        signature = signature.mid(0, signatureLength);
        signatureByID.insert(note.id, signature);
        const QString key = titleKey(note.title);
        if (!key.isEmpty())
            idsByTitleKey[key].append(note.id);
        for (const QString& shingle : signature)
            idsBySignatureShingle[shingle].append(note.id);
    }
    for (auto& ids : idsByTitleKey)
        std::sort(ids.begin(), ids.end(), scalarOrderLess);
    for (auto& ids : idsBySignatureShingle)
        std::sort(ids.begin(), ids.end(), scalarOrderLess);
}

QSet<QString> nearDuplicateCandidates(const Note& note, const NearDuplicateContext& context)
{
    QHash<QString, int> scores;
    const auto score = [&](const QStringList& ids, int weight) {
        for (qsizetype i = 0; i < std::min(ids.size(), idsPerIndexEntry); ++i) {
            if (ids[i] != note.id)
                scores[ids[i]] += weight;
        }
    };
    const QString key = titleKey(note.title);
    if (!key.isEmpty()) {
        if (const auto it = context.idsByTitleKey.constFind(key); it != context.idsByTitleKey.constEnd())
            score(*it, titleKeyWeight);
    }
    if (const auto sig = context.signatureByID.constFind(note.id); sig != context.signatureByID.constEnd()) {
        for (const QString& shingle : *sig) {
            if (const auto it = context.idsBySignatureShingle.constFind(shingle); it != context.idsBySignatureShingle.constEnd())
                score(*it, signatureShingleWeight);
        }
    }
    QStringList ranked = scores.keys();
    std::sort(ranked.begin(), ranked.end(), [&](const QString& a, const QString& b) {
        const int sa = scores.value(a);
        const int sb = scores.value(b);
        return sa != sb ? sa > sb : scalarOrderLess(a, b);
    });
    ranked = ranked.mid(0, candidatesPerNote);
    return QSet<QString>(ranked.begin(), ranked.end());
}

QList<Issue> nearDuplicateIssues(const Note& note, const QList<Note>& notes, const NearDuplicateContext* context)
{
    const QString key = titleKey(note.title);
    const QSet<QString> own = context && context->shinglesByID.contains(note.id) ? context->shinglesByID.value(note.id)
                                                                                 : shingles(note.text);
    if (own.isEmpty() && key.isEmpty())
        return {};

    std::optional<Note> best;
    double bestSimilarity = 0;
    const auto consider = [&](const Note& candidate, const QSet<QString>& candidateShingles) {
        const bool sameTitle = !key.isEmpty() && titleKey(candidate.title) == key;
        const double sim = jaccardSimilarity(own, candidateShingles);
        if (((sameTitle && sim >= 0.25) || sim >= 0.7) && (!best || sim > bestSimilarity)) {
            best = candidate;
            bestSimilarity = sim;
        }
    };
    if (context) {
        QStringList ids = nearDuplicateCandidates(note, *context).values();
        std::sort(ids.begin(), ids.end(), scalarOrderLess);
        for (const QString& id : ids) {
            const auto found = context->notesByID.constFind(id);
            if (found == context->notesByID.constEnd())
                continue;
            consider(*found, context->shinglesByID.value(id));
            if (best && bestSimilarity == 1.0)
                break;
        }
    } else {
        for (const Note& candidate : notes) {
            if (candidate.id != note.id)
                consider(candidate, shingles(candidate.text));
        }
    }
    if (!best)
        return {};
    Issue issue;
    issue.kind = IssueKind::nearDuplicate;
    issue.noteID = note.id;
    issue.title = QStringLiteral("Possible duplicate of \u201C") + best->title + QStringLiteral("\u201D");
    issue.detail = QStringLiteral("These two notes share about %1% of their content \u2014 you may be keeping the same thing in two places.")
                       .arg(std::llround(bestSimilarity * 100.0));
    issue.relatedNoteID = best->id;
    issue.fingerprint = QStringLiteral("nearDuplicate|") + note.id + QLatin1Char('|') + best->id;
    return {issue};
}

} // namespace cindral::NoteIntegrity
