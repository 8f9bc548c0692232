#include "Views/Editor/EditorPageCommand.h"

#include <QJsonObject>

EditorPageCommand::PageCall EditorPageCommand::pageCall() const
{
    const auto format = [](const char* name) {
        return PageCall{QStringLiteral("applyFormat"), QJsonArray{QString::fromLatin1(name)}};
    };
    const double from = static_cast<double>(range.location);
    const double to = static_cast<double>(range.location + range.length);
    switch (kind) {
    case Kind::insertMarkdown:
        return {QStringLiteral("insertMarkdown"), {text}};
    case Kind::replaceMarkdownRange:
        return {QStringLiteral("replaceRange"), {from, to, text}};
    case Kind::insertMarkdownPlacingCursor:
        return {QStringLiteral("insertMarkdown"), {text, static_cast<double>(cursorOffset)}};
    case Kind::applyFormat:
        return {QStringLiteral("applyFormat"), {text}};
    case Kind::revealRange:
        return {QStringLiteral("revealRange"), {from, to}};
    case Kind::highlightRestoredBlocks: {
        QJsonArray blocks;
        for (const auto& block : ranges)
            blocks.append(QJsonObject{{QStringLiteral("from"), static_cast<double>(block.location)},
                                      {QStringLiteral("to"), static_cast<double>(block.location + block.length)}});
        return {QStringLiteral("highlightRestoredBlocks"), {blocks, title, detail}};
    }
    case Kind::undo:
    case Kind::redo:
        return {};
    case Kind::toggleBold:
        return format("bold");
    case Kind::toggleItalic:
        return format("italic");
    case Kind::toggleInlineCode:
        return format("inlineCode");
    case Kind::insertLink:
        return format("link");
    case Kind::insertWikiLink:
        return format("wikiLink");
    case Kind::deleteLine:
        return {QStringLiteral("deleteCurrentLine"), {}};
    case Kind::find:
        return {QStringLiteral("openFind"), {}};
    case Kind::focus:
        return {QStringLiteral("focus"), {}};
    case Kind::insertResearchCitation:
        return {QStringLiteral("insertResearchCitation"), {researchRequest}};
    case Kind::prepareResearchCitation: {
        const QJsonValue null(QJsonValue::Null);
        const QJsonValue selFrom = selection ? QJsonValue(static_cast<double>(selection->location)) : null;
        const QJsonValue selTo = selection ? QJsonValue(static_cast<double>(selection->location + selection->length)) : null;
        return {QStringLiteral("prepareResearchCitation"), {documentKey, document, selFrom, selTo}};
    }
    }
    return {};
}
