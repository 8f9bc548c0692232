#pragma once

#include <QString>
#include <QStringList>

#include <random>

namespace bench {

// A note of roughly `targetSize` UTF-16 units in the mix of syntax real notes
// have: frontmatter, headings, prose with links, wiki links, emphasis, inline
// code and mathematics, lists, tasks, tables, code blocks, quotes and some CJK.
inline QString generatedNote(qsizetype targetSize, unsigned seed)
{
    static const QStringList words = {
        QStringLiteral("meeting"), QStringLiteral("project"), QStringLiteral("notes"), QStringLiteral("idea"),
        QStringLiteral("research"), QStringLiteral("draft"), QStringLiteral("state-of-the-art"), QStringLiteral("don't"),
        QStringLiteral("café"), QStringLiteral("analysis"), QStringLiteral("the"), QStringLiteral("and"),
        QStringLiteral("of"), QStringLiteral("snake_case"), QStringLiteral("3.14"), QStringLiteral("review"),
    };
    std::mt19937 random(seed);
    auto word = [&] { return words[random() % words.size()]; };
    auto sentence = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                s += QLatin1Char(' ');
            switch (random() % 24) {
            case 0: s += QStringLiteral("[[") + word() + QLatin1Char(' ') + word() + QStringLiteral("]]"); break;
            case 1: s += QStringLiteral("[[") + word() + QStringLiteral("|") + word() + QStringLiteral("]]"); break;
            case 2: s += QStringLiteral("**") + word() + QStringLiteral("**"); break;
            case 3: s += QLatin1Char('`') + word() + QLatin1Char('`'); break;
            case 4: s += QStringLiteral("[") + word() + QStringLiteral("](https://example.com/") + word() + QLatin1Char(')'); break;
            case 5: s += QStringLiteral("$x^2 + y$"); break;
            case 6: s += QStringLiteral("==") + word() + QStringLiteral("=="); break;
            case 7: s += QStringLiteral("[^") + QString::number(i) + QLatin1Char(']'); break;
            case 8: s += QStringLiteral("日本語の文"); break;
            default: s += word(); break;
            }
        }
        return s + QStringLiteral(".");
    };

    QString note = QStringLiteral("---\ntitle: Generated\ntags: [bench]\n---\n\n");
    while (note.size() < targetSize) {
        switch (random() % 10) {
        case 0: note += QStringLiteral("## ") + word() + QLatin1Char(' ') + word() + QStringLiteral("\n\n"); break;
        case 1:
            for (int i = 0; i < 4; ++i)
                note += QStringLiteral("- ") + (i % 2 ? QStringLiteral("[ ] ") : QString()) + sentence(6) + QLatin1Char('\n');
            note += QLatin1Char('\n');
            break;
        case 2:
            note += QStringLiteral("```swift\nlet value = compute(") + word() + QStringLiteral(")\nprint(value)\n```\n\n");
            break;
        case 3: note += QStringLiteral("> ") + sentence(10) + QStringLiteral("\n\n"); break;
        case 4:
            note += QStringLiteral("| a | b |\n|---|---|\n| ") + word() + QStringLiteral(" | ") + word() + QStringLiteral(" |\n\n");
            break;
        default: note += sentence(40) + QStringLiteral("\n\n"); break;
        }
    }
    return note;
}

} // namespace bench
