#include "Lens/TaggedBlockScanner.h"

#include "Platform/IcuRegex.h"

#include <memory>
#include <utility>
#include <vector>

namespace cindral::TaggedBlockScanner {

namespace {

struct Replacement {
    std::shared_ptr<const IcuRegex> regex;
    QString replacementTemplate;
};

// Order matters: aliased wiki links before plain ones, links before code,
// strong before single emphasis, tags and escapes last.
const std::vector<Replacement>& plainTextReplacements()
{
    static const std::vector<Replacement> table = [] {
        const std::pair<const char16_t*, const char16_t*> rules[] = {
            {uR"(!?\[\[(?:[^\]\|]*/)?([^\]\|/]+)\|([^\]]+)\]\])", u"$2"},
            {uR"(!?\[\[(?:[^\]\|]*/)?([^\]\|/]+)\]\])", u"$1"},
            {uR"(!?\[([^\]]*)\]\([^)]*\))", u"$1"},
            {uR"(`([^`]*)`)", u"$1"},
            {uR"((\*\*|__)(?=\S)(.+?)(?<=\S)\1)", u"$2"},
            {uR"(~~(?=\S)(.+?)(?<=\S)~~)", u"$1"},
            {uR"(==(?=\S)(.+?)(?<=\S)==)", u"$1"},
            {uR"((?<![\w*])\*(?=\S)([^*]+?)(?<=\S)\*(?![\w*]))", u"$1"},
            {uR"((?<![\w_])_(?=\S)([^_]+?)(?<=\S)_(?![\w_]))", u"$1"},
            {uR"(</?[A-Za-z][^>]*>)", u""},
            {uR"(\\([\\`*_{}\[\]()#+\-.!|~=>]))", u"$1"},
        };
        std::vector<Replacement> compiled;
        for (const auto& [pattern, replacement] : rules) {
            // A rule that fails to compile is skipped rather than failing the whole reduction.
            if (auto regex = IcuRegex::compile(QString::fromUtf16(pattern)))
                compiled.push_back({std::move(regex), QString::fromUtf16(replacement)});
        }
        return compiled;
    }();
    return table;
}

} // namespace

QString plainText(const QString& text)
{
    QString result = text;
    for (const Replacement& rule : plainTextReplacements())
        result = rule.regex->replaceAll(result, rule.replacementTemplate);
    return result;
}

} // namespace cindral::TaggedBlockScanner
