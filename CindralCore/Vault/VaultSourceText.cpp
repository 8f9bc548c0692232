#include "Vault/VaultSourceText.h"

#include "Platform/UnicodeText.h"

#include <QHash>

namespace cindral::VaultSourceText {

std::optional<QString> language(const QString& extension)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> map;
        const auto add = [&](const char* language, std::initializer_list<const char*> extensions) {
            for (const char* ext : extensions)
                map.insert(QString::fromLatin1(ext), QString::fromLatin1(language));
        };
        add("javascript", {"js", "jsx", "mjs", "cjs", "ts", "tsx"});
        add("json", {"json", "json5", "jsonc"});
        add("css", {"css", "scss", "less"});
        add("html", {"html", "htm", "xhtml"});
        add("xml", {"xml", "plist", "storyboard", "xib"});
        add("sql", {"sql"});
        add("python", {"py", "pyw"});
        add("plaintext", {"txt", "text", "log", "yaml", "yml", "toml", "ini", "conf", "cfg", "env", "properties",
                          "sh", "bash", "zsh", "fish", "command", "rb", "go", "rs", "java", "kt", "kts", "c", "h",
                          "cc", "cpp", "hpp", "hh", "cs", "php", "swift", "graphql", "gql", "lua", "pl", "pm", "r",
                          "tex", "gradle", "csv", "tsv", "diff", "patch"});
        return map;
    }();
    const auto found = table.constFind(UnicodeText::lowercased(extension));
    if (found == table.constEnd())
        return std::nullopt;
    return found.value();
}

bool isSourceText(const QString& extension)
{
    return language(extension).has_value();
}

bool isHTML(const QString& extension)
{
    const QString ext = UnicodeText::lowercased(extension);
    return ext == QLatin1String("html") || ext == QLatin1String("htm") || ext == QLatin1String("xhtml");
}

} // namespace cindral::VaultSourceText
