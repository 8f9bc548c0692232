#include "Foundation/AttributedText.h"

namespace cindral {

PresentationIntent PresentationIntent::header(int level, int identity)
{
    PresentationIntent intent;
    intent.components.append({Component::Kind::header, level});
    intent.identity = identity;
    return intent;
}

bool AttributedRun::sameAttributes(const AttributedRun& other) const
{
    return inlineIntent == other.inlineIntent && link == other.link && presentationIntent == other.presentationIntent;
}

void AttributedText::append(const AttributedRun& run)
{
    if (run.text.isEmpty())
        return;
    if (!runs.isEmpty() && runs.last().sameAttributes(run))
        runs.last().text += run.text;
    else
        runs.append(run);
}

void AttributedText::append(const QString& plainText)
{
    append(AttributedRun{plainText});
}

void AttributedText::append(const AttributedText& other)
{
    for (const AttributedRun& run : other.runs)
        append(run);
}

QString AttributedText::string() const
{
    QString out;
    for (const AttributedRun& run : runs)
        out += run.text;
    return out;
}

} // namespace cindral
