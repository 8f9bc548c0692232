#pragma once

#include <QMutex>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace cindral {

enum class PreviewReadError {
    notDownloaded, // a cloud placeholder whose content is not on this machine yet
    unreadable,    // missing file, no access, or a read error
    invalidEncoding,
    coordinationFailed, // the lock that serialises access to the file could not be taken
};

// Reads a linked note for a hover preview: refuses locked notes, cuts out the
// section or block a link fragment names and caps the result. A serial owner:
// one load runs at a time.
class MarkdownPreviewLoader {
public:
    using ReadFunction = std::function<std::expected<QString, PreviewReadError>(const QString& path)>;

    static constexpr qsizetype maxCharacters = 4000;

    explicit MarkdownPreviewLoader(ReadFunction read);
    MarkdownPreviewLoader(const MarkdownPreviewLoader&) = delete;
    MarkdownPreviewLoader& operator=(const MarkdownPreviewLoader&) = delete;

    // The process-wide loader that reads with readCoordinated.
    static MarkdownPreviewLoader& shared();

    // The file as strict UTF-8, read under the advisory lock that writers of
    // the vault take; a cloud file that is not downloaded is an error (its
    // download is requested, so a later preview can succeed).
    static std::expected<QString, PreviewReadError> readCoordinated(const QString& path);

    // The preview text, or absent when the note cannot be read, is locked, or
    // `isCancelled` answers true before or after reading or after cutting.
    std::optional<QString> load(const QString& path, const QString& fragment,
                                const std::function<bool()>& isCancelled = {});

    // The part of a text that a fragment names: "^id" a block line, any other
    // fragment a heading's section; the whole text when nothing matches.
    static QString excerpt(const QString& text, const QString& fragment);

private:
    ReadFunction m_read;
    QMutex m_mutex;
};

} // namespace cindral
