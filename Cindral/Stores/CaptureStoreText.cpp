// Small text tests the store applies to AI replies.
#include "Stores/CaptureStore.h"

#include "Platform/IcuRegex.h"

bool CaptureStore::looksLikeMarkdown(const QString& text)
{
    if (text.contains(QLatin1StringView("```mermaid")))
        return true;
    static const std::shared_ptr<const cindral::IcuRegex> construct = cindral::IcuRegex::compile(
        QStringLiteral(R"((?m)^\s*(#{1,6}\s+|- \[( |x|X)\]\s+|[-*]\s+|\d+\.\s+|>\s+|\|.+\|))"));
    return construct && construct->contains(text);
}
