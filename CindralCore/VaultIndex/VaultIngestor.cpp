#include "VaultIndex/VaultIngestor.h"

#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"
#include "Vault/VaultScanPolicy.h"
#include "VaultIndex/VaultTreeWalker.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace cindral::VaultIngestor {

namespace {

QString lowerExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return UnicodeText::lowercased(name.mid(dot + 1));
}

bool isWordScalar(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

} // namespace

int wordCount(const QString& text)
{
    const QString lowered = UnicodeText::lowercased(text);
    int words = 0;
    int pieceLength = 0; // in characters: combining marks join the one before
    const auto finish = [&] {
        if (pieceLength >= 2)
            ++words;
        pieceLength = 0;
    };
    for (const char32_t c : UnicodeText::scalars(lowered)) {
        if (!isWordScalar(c)) {
            finish();
            continue;
        }
        if (!QChar::isMark(c) || pieceLength == 0)
            ++pieceLength;
    }
    finish();
    return words;
}

std::expected<QList<VaultDocument>, Error> markdownDocuments(const QString& root, const Options& options)
{
    QList<VaultDocument> documents;
    std::optional<Error> failure;
    int itemCount = 0;
    VaultTreeWalker::walk(root, [&](const VaultTreeWalker::Item& item) {
        using Visit = VaultTreeWalker::Visit;
        // The walk leaves hidden items out, as the platform enumerator does.
        if (item.name.startsWith(QLatin1Char('.')))
            return Visit::skipDescendants;
        ++itemCount;
        if (itemCount % 32 == 0 && options.isCancelled && options.isCancelled()) {
            failure = Error{Error::Kind::cancelled, QString(), QStringLiteral("cancelled")};
            return Visit::stop;
        }
        const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(item.name);
        if (trimmed.startsWith(QLatin1Char('.')) || VaultScanPolicy::shouldSkipBackgroundDirectoryName(item.name)
            || VaultScanPolicy::isNeverNotesDirectory(item.path))
            return Visit::skipDescendants;
        if (options.includeURL && !options.includeURL(item.path))
            return item.isDirectory ? Visit::skipDescendants : Visit::descend;
        if (lowerExtension(item.name) != QLatin1String("md"))
            return Visit::descend;
        if (!item.statOk) {
            failure = Error{Error::Kind::unreadable, item.path, QStringLiteral("The file could not be examined.")};
            return Visit::stop;
        }
        if (item.isDirectory)
            return Visit::descend;
        if (options.isDataless && options.isDataless(item.path))
            return Visit::descend;

        QFile file(item.path);
        if (!file.open(QIODevice::ReadOnly)) {
            failure = Error{Error::Kind::unreadable, item.path, file.errorString()};
            return Visit::stop;
        }
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError() || file.error() != QFileDevice::NoError) {
            failure = Error{Error::Kind::unreadable, item.path, QStringLiteral("The file is not valid UTF-8 text.")};
            return Visit::stop;
        }
        if (NoteEncryption::isEncrypted(text))
            return Visit::descend;
        const QString body = UnicodeText::trimmedWhitespaceAndNewlines(text);
        if (body.isEmpty())
            return Visit::descend;

        VaultDocument document;
        document.id = item.path;
        const qsizetype dot = item.name.lastIndexOf(QLatin1Char('.'));
        document.title = item.name.left(dot);
        document.text = body;
        document.wordCount = wordCount(body);
        // lstat always yields a time here (a failed one ended the walk above).
        document.modifiedAt = QDateTime::fromMSecsSinceEpoch(qint64(item.mtime * 1000.0), Qt::UTC);
        document.sourceURL = item.path;
        documents.append(document);
        return documents.size() >= options.limit ? Visit::stop : Visit::descend;
    });
    if (failure)
        return std::unexpected(*failure);
    std::stable_sort(documents.begin(), documents.end(),
                     [](const VaultDocument& a, const VaultDocument& b) { return a.modifiedAt > b.modifiedAt; });
    return documents;
}

} // namespace cindral::VaultIngestor
