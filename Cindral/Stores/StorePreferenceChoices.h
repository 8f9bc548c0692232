#pragma once

#include <QStringList>

// Raw values of the stored choices whose types live with other features;
// a stored string is used only when it is one of these exactly.
namespace StorePreferenceChoices {

inline QStringList appearances() { return {QStringLiteral("system"), QStringLiteral("light"), QStringLiteral("dark")}; }
inline QStringList inkSets()
{
    return {QStringLiteral("system"), QStringLiteral("clay"),     QStringLiteral("indigo"), QStringLiteral("moss"),
            QStringLiteral("graphite"), QStringLiteral("rose"), QStringLiteral("marigold")};
}
inline QStringList editorFonts()
{
    return {QStringLiteral("system"),        QStringLiteral("newYork"),  QStringLiteral("avenirNext"),
            QStringLiteral("helveticaNeue"), QStringLiteral("serif"),    QStringLiteral("georgia"),
            QStringLiteral("palatino"),      QStringLiteral("timesNewRoman"), QStringLiteral("iowanOldStyle"),
            QStringLiteral("atkinson"),      QStringLiteral("mono"),     QStringLiteral("sfMono"),
            QStringLiteral("menlo"),         QStringLiteral("courier")};
}
inline QStringList paperStyles()
{
    return {QStringLiteral("plain"),     QStringLiteral("page"),      QStringLiteral("manuscript"),
            QStringLiteral("legalPad"),  QStringLiteral("sepia"),     QStringLiteral("eInk"),
            QStringLiteral("solarized"), QStringLiteral("flexoki"),   QStringLiteral("trueBlack"),
            QStringLiteral("draftGrid"), QStringLiteral("fountain"),  QStringLiteral("indexCard")};
}
// Paper styles no longer offered; they read as plain.
inline QStringList retiredPaperStyles()
{
    return {QStringLiteral("page"),      QStringLiteral("manuscript"), QStringLiteral("legalPad"),
            QStringLiteral("draftGrid"), QStringLiteral("fountain"),   QStringLiteral("indexCard")};
}
inline QStringList editorAccents()
{
    return {QStringLiteral("blue"),  QStringLiteral("indigo"), QStringLiteral("cyan"),  QStringLiteral("teal"),
            QStringLiteral("mint"),  QStringLiteral("green"),  QStringLiteral("amber"), QStringLiteral("orange"),
            QStringLiteral("red"),   QStringLiteral("pink"),   QStringLiteral("purple"), QStringLiteral("graphite")};
}
inline QStringList markdownCompatibilityProfiles()
{
    return {QStringLiteral("standard"), QStringLiteral("githubFlavored"), QStringLiteral("obsidianFriendly"),
            QStringLiteral("pandocResearch"), QStringLiteral("tarvelFull")};
}
inline QStringList focusScopes() { return {QStringLiteral("off"), QStringLiteral("sentence"), QStringLiteral("paragraph")}; }
inline QStringList noteInspectorTabs()
{
    return {QStringLiteral("properties"), QStringLiteral("navigator"), QStringLiteral("history"),
            QStringLiteral("references")};
}
inline QStringList assistantTabs() { return {QStringLiteral("review"), QStringLiteral("refactor"), QStringLiteral("ask")}; }
inline QStringList labsFeatures() { return {QStringLiteral("flashback"), QStringLiteral("integrityContradictions")}; }

} // namespace StorePreferenceChoices
