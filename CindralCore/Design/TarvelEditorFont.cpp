#include "Design/TarvelEditorFont.h"

namespace cindral {

namespace {

struct FontRow {
    const char* raw;
    const char* title;
    const char* css;
    std::initializer_list<const char*> names;
};

const FontRow kRows[] = {
    {"system", "System", R"(-apple-system, BlinkMacSystemFont, "SF Pro Text", sans-serif)", {}},
    {"newYork", "New York", R"("New York", "Iowan Old Style", Georgia, serif)",
     {"NewYork-Regular", "New York", "IowanOldStyle-Roman", "Georgia"}},
    {"avenirNext", "Avenir Next", R"("Avenir Next", Avenir, -apple-system, BlinkMacSystemFont, sans-serif)",
     {"AvenirNext-Regular", "Avenir Next", "Avenir-Book"}},
    {"helveticaNeue", "Helvetica Neue", R"("Helvetica Neue", Helvetica, Arial, sans-serif)",
     {"HelveticaNeue", "Helvetica Neue", "Helvetica"}},
    {"serif", "Serif Default", R"(New York, Georgia, serif)", {"NewYork-Regular", "New York", "Georgia"}},
    {"georgia", "Georgia", R"(Georgia, "Times New Roman", serif)", {"Georgia", "Georgia-Regular"}},
    {"palatino", "Palatino", R"(Palatino, "Palatino Linotype", "Book Antiqua", Georgia, serif)",
     {"Palatino-Roman", "Palatino", "PalatinoLinotype-Roman"}},
    {"timesNewRoman", "Times New Roman", R"("Times New Roman", Times, serif)",
     {"TimesNewRomanPSMT", "Times New Roman", "Times-Roman"}},
    {"iowanOldStyle", "Iowan Old Style", R"("Iowan Old Style", Charter, Georgia, serif)",
     {"IowanOldStyle-Roman", "Iowan Old Style", "Charter-Roman", "Georgia"}},
    {"atkinson", "Atkinson",
     R"("Atkinson Hyperlegible", "Avenir Next", -apple-system, BlinkMacSystemFont, sans-serif)",
     {"AtkinsonHyperlegible-Regular", "Atkinson Hyperlegible", "AvenirNext-Regular"}},
    {"mono", "Mono Default", R"("SF Mono", ui-monospace, Menlo, monospace)", {}},
    {"sfMono", "SF Mono", R"("SF Mono", ui-monospace, Menlo, monospace)", {"SFMono-Regular", "SF Mono"}},
    {"menlo", "Menlo", R"(Menlo, Monaco, "SF Mono", ui-monospace, monospace)", {"Menlo-Regular", "Menlo"}},
    {"courier", "Courier", R"("Courier Prime", "Courier New", Courier, monospace)",
     {"CourierPrime-Regular", "CourierNewPSMT", "Courier New", "Courier"}},
};

} // namespace

QString rawValue(TarvelEditorFont font) { return QString::fromLatin1(kRows[int(font)].raw); }
QString title(TarvelEditorFont font) { return QString::fromLatin1(kRows[int(font)].title); }
QString cssFontFamily(TarvelEditorFont font) { return QString::fromLatin1(kRows[int(font)].css); }

template <>
QList<TarvelEditorFont> allCases<TarvelEditorFont>()
{
    QList<TarvelEditorFont> cases;
    for (int i = 0; i < int(std::size(kRows)); ++i)
        cases.append(TarvelEditorFont(i));
    return cases;
}

QStringList nativeFontNames(TarvelEditorFont font)
{
    QStringList names;
    for (const char* name : kRows[int(font)].names)
        names.append(QString::fromLatin1(name));
    return names;
}

bool fallsBackToMonospaced(TarvelEditorFont font)
{
    return font == TarvelEditorFont::mono || font == TarvelEditorFont::sfMono || font == TarvelEditorFont::menlo
        || font == TarvelEditorFont::courier;
}

} // namespace cindral
