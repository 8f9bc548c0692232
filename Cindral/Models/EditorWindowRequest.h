#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <optional>

// What opens a standalone editor window for one Markdown file. Windows are
// told apart by `filePath` alone; equality compares all three fields.
struct EditorWindowRequest {
    QString filePath;  // not percent-encoded
    QString vaultPath; // the folder the window treats as the file's vault
    QString title;

    // From a file path: its parent folder as vault, its name without extension as title.
    static EditorWindowRequest forFile(const QString& filePath);

    QJsonObject toJson() const;
    // All three keys are required as strings; extra keys are ignored.
    static std::optional<EditorWindowRequest> fromJson(const QJsonObject& object);

    const QString& identity() const { return filePath; }
    bool operator==(const EditorWindowRequest&) const = default;
};

inline size_t qHash(const EditorWindowRequest& request, size_t seed = 0)
{
    return qHashMulti(seed, request.filePath, request.vaultPath, request.title);
}
