#include "Design/TarvelEditorFont.h"

namespace cindral {

namespace {

struct FontRow {
    const char* title;
    const char* css;
    std::initializer_list<const char*> names;
};

const FontRow kRows[] = {
    {"System", R"(-apple-system, BlinkMacSystemFont, "SF Pro Text", sans-serif)", {}},
    {"New York", R"("New York", "Iowan Old Style", Georgia, serif)",
     {"NewYork-Regular", "New York", "IowanOldStyle-Roman", "Georgia"}},
    {"Avenir Next", R"("Avenir Next", Avenir, -apple-system, BlinkMacSystemFont, sans-serif)",
     {"AvenirNext-Regular", "Avenir Next", "Avenir-Book"}},
    {"Helvetica Neue", R"("Helvetica Neue", Helvetica, Arial, sans-serif)",
     {"HelveticaNeue", "Helvetica Neue", "Helvetica"}},
    {"Serif Default", R"(New York, Georgia, serif)", {"NewYork-Regular", "New York", "Georgia"}},
    {"Georgia", R"(Georgia, "Times New Roman", serif)", {"Georgia", "Georgia-Regular"}},
    {"Palatino", R"(Palatino, "Palatino Linotype", "Book Antiqua", Georgia, serif)",
     {"Palatino-Roman", "Palatino", "PalatinoLinotype-Roman"}},
    {"Times New Roman", R"("Times New Roman", Times, serif)",
     {"TimesNewRomanPSMT", "Times New Roman", "Times-Roman"}},
    {"Iowan Old Style", R"("Iowan Old Style", Charter, Georgia, serif)",
     {"IowanOldStyle-Roman", "Iowan Old Style", "Charter-Roman", "Georgia"}},
    {"Atkinson",
     R"("Atkinson Hyperlegible", "Avenir Next", -apple-system, BlinkMacSystemFont, sans-serif)",
     {"AtkinsonHyperlegible-Regular", "Atkinson Hyperlegible", "AvenirNext-Regular"}},
    {"Mono Default", R"("SF Mono", ui-monospace, Menlo, monospace)", {}},
    {"SF Mono", R"("SF Mono", ui-monospace, Menlo, monospace)", {"SFMono-Regular", "SF Mono"}},
    {"Menlo", R"(Menlo, Monaco, "SF Mono", ui-monospace, monospace)", {"Menlo-Regular", "Menlo"}},
    {"Courier", R"("Courier Prime", "Courier New", Courier, monospace)",
     {"CourierPrime-Regular", "CourierNewPSMT", "Courier New", "Courier"}},
};

static_assert(std::size(kRows) == RawValues<TarvelEditorFont>::table.size());

} // namespace

QString title(TarvelEditorFont font) { return QString::fromLatin1(kRows[int(font)].title); }
QString cssFontFamily(TarvelEditorFont font) { return QString::fromLatin1(kRows[int(font)].css); }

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
