#include "MarkdownTools/BidiTextDirection.h"

#include <unicode/uchar.h>

#include <array>
#include <utility>

namespace cindral {

namespace {

using ScalarRange = std::pair<char32_t, char32_t>;

constexpr std::array<ScalarRange, 14> rightToLeftBlocks = {{
    {0x0590, 0x05FF}, // Hebrew
    {0x0600, 0x06FF}, // Arabic
    {0x0700, 0x074F}, // Syriac
    {0x0750, 0x077F}, // Arabic Supplement
    {0x0780, 0x07BF}, // Thaana
    {0x07C0, 0x07FF}, // NKo
    {0x0800, 0x083F}, // Samaritan
    {0x0840, 0x085F}, // Mandaic
    {0x08A0, 0x08FF}, // Arabic Extended-A
    {0xFB1D, 0xFB4F}, // Hebrew presentation forms
    {0xFB50, 0xFDFF}, // Arabic Presentation Forms-A
    {0xFE70, 0xFEFF}, // Arabic Presentation Forms-B
    {0x10800, 0x10FFF},
    {0x1E800, 0x1EFFF},
}};

bool isRightToLeftScalar(char32_t c)
{
    for (const auto& [low, high] : rightToLeftBlocks) {
        if (c >= low && c <= high)
            return true;
    }
    return false;
}

} // namespace

BidiTextDirection dominantTextDirection(const QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (isRightToLeftScalar(c))
            return BidiTextDirection::rightToLeft;
        if (u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC))
            return BidiTextDirection::leftToRight;
    }
    return BidiTextDirection::leftToRight;
}

bool isRightToLeft(const QString& text)
{
    return dominantTextDirection(text) == BidiTextDirection::rightToLeft;
}

} // namespace cindral
