#include "MarkdownTools/MarkdownRoundTripCorpus.h"

namespace cindral::MarkdownRoundTripCorpus {

namespace {

QStringList makeDocuments()
{
    return {
        QStringLiteral("# Title\n"
                       "\n"
                       "A paragraph with **bold**, *italic*, ~~strike~~, `inline code` and a [link](https://example.com)."),
        QStringLiteral("| Item | Qty | Price |\n"
                       "| --- | ---: | :---: |\n"
                       "| Widget | 3 | $4.00 |\n"
                       "| Gadget | 12 | $1.25 |"),
        QStringLiteral("- Parent\n"
                       "  - Child A\n"
                       "  - Child B\n"
                       "    1. Deep one\n"
                       "    2. Deep two\n"
                       "- [ ] Todo unchecked\n"
                       "- [x] Todo done"),
        QStringLiteral("> A quote line.\n"
                       "> A second quote line.\n"
                       "\n"
                       "Normal paragraph after the quote."),
        QStringLiteral("```swift\n"
                       "func greet(_ name: String) -> String {\n"
                       "    // a comment with a # and a | pipe\n"
                       "    return \"Hello, \\(name)\"\n"
                       "}\n"
                       "```"),
        QStringLiteral("---\n"
                       "title: My Note\n"
                       "tags: [a, b, c]\n"
                       "created: 2024-02-03\n"
                       "---\n"
                       "\n"
                       "Body after frontmatter."),
        QStringLiteral("See [[Note Title]] and [[Other|alias]] then [link text](https://example.com/page)."),
        QStringLiteral("Inline math $E = mc^2$ and a display block:\n"
                       "\n"
                       "$$\n"
                       "\\int_0^1 x^2 \\, dx = \\frac{1}{3}\n"
                       "$$\n"
                       "\n"
                       "Line one with hard break\n"
                       "line two. Escaped \\*not italic\\* and \\#not heading."),
        QStringLiteral("> [!NOTE]\n"
                       "> This is a callout.\n"
                       "\n"
                       "---\n"
                       "\n"
                       "After a divider."),
        QStringLiteral("![alt text](image.png)\n"
                       "\n"
                       "A claim with a footnote.[^1]\n"
                       "\n"
                       "[^1]: The footnote text."),
        QStringLiteral("Some ==highlighted text== tagged #nested/tag, linking [[Note#Heading]] ^block-id"),
    };
}

// Carriage returns before line feeds and trailing blank lines do not count.
QString comparable(const QString& text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = unified.split(QLatin1Char('\n'));
    auto isBlank = [](const QString& line) {
        for (QChar c : line) {
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                return false;
        }
        return true;
    };
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

std::expected<void, FidelityError> check(const Transformation& transform)
{
    const QStringList& docs = documents();
    for (qsizetype i = 0; i < docs.size(); ++i) {
        const QString produced = transform(docs[i]);
        if (comparable(produced) != comparable(docs[i]))
            return std::unexpected(FidelityError{FidelityError::Kind::mismatch, i, docs[i], produced});
    }
    return {};
}

} // namespace

QString FidelityError::description() const
{
    return QStringLiteral("Round-trip corpus document #") + QString::number(index)
        + QStringLiteral(" was altered.\n--- expected ---\n") + original + QStringLiteral("\n--- got ---\n") + produced;
}

const QStringList& documents()
{
    static const QStringList docs = makeDocuments();
    return docs;
}

std::expected<void, FidelityError> assertIdentity(const Transformation& transform)
{
    return check(transform);
}

std::expected<void, FidelityError> assertNonDestructive(const Transformation& transform)
{
    return check(transform);
}

} // namespace cindral::MarkdownRoundTripCorpus
