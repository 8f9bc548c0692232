#include "Design/TarvelResolvedEditorTheme.h"

#include "Design/TarvelThemeColors.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace cindral {

namespace {

TarvelThemeColor adjusted(const TarvelThemeColor& c, const TarvelThemeColor& against, double ratio,
                          bool snaps = false)
{
    return contrastAdjustedAccent(c, against, ratio, snaps);
}

TarvelThemeColor compositedOver(const TarvelThemeColor& fg, const TarvelThemeColor& bg)
{
    const double a = fg.alpha;
    return {fg.red * a + bg.red * (1 - a), fg.green * a + bg.green * (1 - a), fg.blue * a + bg.blue * (1 - a), 1};
}

constexpr const char* kTextKeys[] = {"paper",    "text",     "secondary", "surface",
                                     "line",     "boundary", "link",      "accent",
                                     "onAccent", "selectionBackground", "selectionText",
                                     "inactiveSelectionBackground", "inactiveSelectionText"};

// Text fields in key order, for a mutable or a const record.
template <typename Theme>
auto* textField(Theme& t, int index)
{
    decltype(&t.paper) fields[] = {&t.paper,  &t.text,     &t.secondary, &t.surface, &t.line,
                         &t.boundary, &t.link,   &t.accent,    &t.onAccent, &t.selectionBackground,
                         &t.selectionText, &t.inactiveSelectionBackground, &t.inactiveSelectionText};
    return fields[index];
}

} // namespace

TarvelResolvedEditorTheme TarvelResolvedEditorTheme::resolved(TarvelInkSet selection, TarvelEditorPaperStyle page,
                                                              bool dark, bool high)
{
    const bool effectiveDark = page.effectiveDark(dark);
    const TarvelThemeColors w = TarvelThemeColors::base(selection, effectiveDark, high);
    const double L = high ? 7 : 4.5;

    TarvelThemeColor paper = w.paper;
    TarvelThemeColor text = w.text;
    TarvelThemeColor surface = w.surface;
    if (!page.usesThemeSurfaces()) {
        // The style's own colours are read for the requested dark flag.
        paper = page.paperColor(dark);
        surface = page.surfaceColor(dark);
        text = adjusted(page.textColor(dark), paper, L);
    }

    TarvelThemeColor secondary, line, boundary, accent, onAccent;
    TarvelThemeColor selectionBackground, selectionText, inactiveSelectionBackground, inactiveSelectionText;
    if (page.usesThemeSurfaces() && selection == TarvelInkSet::system && !effectiveDark) {
        secondary = w.secondary;
        line = w.line;
        boundary = w.boundary;
        accent = w.accent;
        onAccent = w.onAccent;
        selectionBackground = w.textSelection;
        selectionText = w.textSelectionText;
        inactiveSelectionBackground = w.inactiveTextSelection;
        inactiveSelectionText = w.inactiveSelectionText;
    } else {
        text = adjusted(text, paper, L);
        secondary = adjusted(w.secondary, paper, L);
        boundary = adjusted(w.line, paper, 3);
        line = high ? boundary : w.line;
        accent = adjusted(w.accent, paper, 3);
        onAccent = adjusted(w.onAccent, accent, 4.5);

        const TarvelThemeColor a = compositedOver(w.textSelection, paper);
        selectionText = adjusted(w.textSelectionText, a, L);
        const TarvelThemeColor b = compositedOver(w.inactiveTextSelection, paper);
        inactiveSelectionText = adjusted(w.inactiveSelectionText, b, L);
        selectionBackground = compositedContrastRatio(selectionText, a) < L ? adjusted(a, selectionText, L)
                                                                            : w.textSelection;
        inactiveSelectionBackground = compositedContrastRatio(inactiveSelectionText, b) < L
                                          ? adjusted(b, inactiveSelectionText, L)
                                          : w.inactiveTextSelection;
    }
    const TarvelThemeColor link = adjusted(w.link, paper, L, true);

    TarvelResolvedEditorTheme theme;
    theme.isDark = effectiveDark;
    theme.paper = rgbaColorString(paper);
    theme.text = rgbaColorString(text);
    theme.secondary = rgbaColorString(secondary);
    theme.surface = rgbaColorString(surface);
    theme.line = rgbaColorString(line);
    theme.boundary = rgbaColorString(boundary);
    theme.link = rgbaColorString(link);
    theme.accent = rgbaColorString(accent);
    theme.onAccent = rgbaColorString(onAccent);
    theme.selectionBackground = rgbaColorString(selectionBackground);
    theme.selectionText = rgbaColorString(selectionText);
    theme.inactiveSelectionBackground = rgbaColorString(inactiveSelectionBackground);
    theme.inactiveSelectionText = rgbaColorString(inactiveSelectionText);
    theme.active = true;
    theme.pageTintedCode = !page.usesThemeSurfaces();
    return theme;
}

QJsonObject TarvelResolvedEditorTheme::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("isDark"), isDark);
    for (int i = 0; i < int(std::size(kTextKeys)); ++i)
        object.insert(QLatin1StringView(kTextKeys[i]), *textField(*this, i));
    object.insert(QStringLiteral("active"), active);
    object.insert(QStringLiteral("pageTintedCode"), pageTintedCode);
    return object;
}

std::optional<TarvelResolvedEditorTheme> TarvelResolvedEditorTheme::fromJson(const QJsonObject& object)
{
    TarvelResolvedEditorTheme theme;
    const QJsonValue isDarkValue = object.value(QLatin1StringView("isDark"));
    const QJsonValue activeValue = object.value(QLatin1StringView("active"));
    const QJsonValue tintedValue = object.value(QLatin1StringView("pageTintedCode"));
    if (!isDarkValue.isBool() || !activeValue.isBool() || !tintedValue.isBool())
        return std::nullopt;
    theme.isDark = isDarkValue.toBool();
    theme.active = activeValue.toBool();
    theme.pageTintedCode = tintedValue.toBool();
    for (int i = 0; i < int(std::size(kTextKeys)); ++i) {
        const QJsonValue value = object.value(QLatin1StringView(kTextKeys[i]));
        if (!value.isString())
            return std::nullopt;
        *textField(theme, i) = value.toString();
    }
    return theme;
}

QString TarvelResolvedEditorTheme::jsonString() const
{
    // Written by hand so that the keys keep their field order.
    QString json = QStringLiteral("{\"isDark\":") + QLatin1StringView(isDark ? "true" : "false");
    for (int i = 0; i < int(std::size(kTextKeys)); ++i) {
        const QString encoded = QString::fromUtf8(
            QJsonDocument(QJsonArray{*textField(*this, i)}).toJson(QJsonDocument::Compact));
        json += QStringLiteral(",\"") + QLatin1StringView(kTextKeys[i]) + QStringLiteral("\":") + encoded.mid(1, encoded.size() - 2);
    }
    json += QStringLiteral(",\"active\":") + QLatin1StringView(active ? "true" : "false");
    json += QStringLiteral(",\"pageTintedCode\":") + QLatin1StringView(pageTintedCode ? "true" : "false") + u'}';
    return json;
}

} // namespace cindral
