#include "Models/StoreValueTypes.h"

#include <QJsonValue>

QString WebClipDestinationFolderCreationResult::message() const
{
    switch (kind) {
    case Kind::created:
        return QStringLiteral("Created ") + text + QLatin1Char('.');
    case Kind::alreadyExists:
        return text + QStringLiteral(" already exists.");
    case Kind::validation:
    case Kind::failure:
        return text;
    }
    return text;
}

QJsonObject NoteEditorFontPreference::toJson() const
{
    return QJsonObject{{QStringLiteral("fontName"), fontName}, {QStringLiteral("fontSize"), fontSize}};
}

std::optional<NoteEditorFontPreference> NoteEditorFontPreference::fromJson(const QJsonObject& object)
{
    const QJsonValue name = object.value(QStringLiteral("fontName"));
    const QJsonValue size = object.value(QStringLiteral("fontSize"));
    if (!name.isString() || !size.isDouble())
        return std::nullopt;
    return NoteEditorFontPreference{name.toString(), size.toDouble()};
}

QString settingsLabel(TarvelTableSourceStyle style)
{
    return style == TarvelTableSourceStyle::compact ? QStringLiteral("Compact") : QStringLiteral("Pretty aligned");
}

QString settingsLabel(TarvelTableCellNewlinePolicy policy)
{
    return policy == TarvelTableCellNewlinePolicy::space ? QStringLiteral("Convert to space")
                                                         : QStringLiteral("Convert to <br>");
}

QString settingsLabel(TarvelLocalDataAction action)
{
    switch (action) {
    case TarvelLocalDataAction::revealTarvelCache:
        return QStringLiteral("Reveal Tarvel cache");
    case TarvelLocalDataAction::clearThumbnailCache:
        return QStringLiteral("Clear thumbnail cache");
    case TarvelLocalDataAction::clearWebClipCache:
        return QStringLiteral("Clear web clip cache");
    case TarvelLocalDataAction::clearExportTempFiles:
        return QStringLiteral("Clear export temp files");
    case TarvelLocalDataAction::rebuildSearchIndex:
        return QStringLiteral("Rebuild search index");
    case TarvelLocalDataAction::deleteDiagnosticBundles:
        return QStringLiteral("Delete diagnostic bundles");
    case TarvelLocalDataAction::clearActivityHistory:
        return QStringLiteral("Clear activity history");
    }
    return {};
}
