#pragma once

#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace cindral::MarkdownNesting {

// Block-quote markers honoured in one line's prefix.
inline constexpr int maximumQuoteDepth = 1024;
// Largest accepted inline-delimiter estimate (delimiters / 2).
inline constexpr int maximumInlineDepth = 16384;
// Largest indentation column at which a list marker is honoured.
inline constexpr int maximumListMarkerColumn = 400;

// Up to this depth a parse and its walk run on the caller's stack.
inline constexpr qsizetype callerStackDepth = 16;

// How deeply a text nests, measured in one pass over its scalars.
struct Estimate {
    qsizetype blockDepth = 0;
    qsizetype inlineDepth = 0;
    bool quoteLimitExceeded = false;
    bool listColumnExceeded = false;

    bool inlineLimitExceeded() const { return inlineDepth > maximumInlineDepth; }
    bool needsBlanking() const { return quoteLimitExceeded || listColumnExceeded || inlineLimitExceeded(); }
    // Blanked inline delimiters no longer nest, so they stop counting.
    qsizetype depth() const { return inlineLimitExceeded() ? blockDepth : blockDepth + inlineDepth; }
    bool operator==(const Estimate&) const = default;
};

Estimate measure(const QString& text);
// The text with the nesting markers beyond the limits replaced by spaces;
// it has as many scalars (and UTF-16 units) as the text.
QString blanked(const QString& text, const Estimate& estimate);
// Stack for a deep parse: 12 KiB per level over 8 MiB, within 32..256 MiB.
std::size_t stackSize(qsizetype depth);
// True on a thread started by withParseStack.
bool isOnDeepStack();

namespace detail {
struct Prepared {
    QString text;
    qsizetype depth = 0;
};
Prepared prepare(const QString& text);
// Runs `work` on a thread with the stack for `depth` and waits for it: the
// calling thread's parked helper for moderate depths, otherwise a new
// thread. False, without running it, when no such thread could be started.
bool runOnDeepStack(qsizetype depth, void (*work)(void*), void* context);
} // namespace detail

namespace Testing {
// Makes the next deep-stack threads fail to start, as under resource limits.
void simulateThreadCreationFailure(bool fail);
}

// Calls `body` exactly once with the text to parse (blanked when a limit was
// exceeded) and returns its result; the caller always waits. Deep texts run
// on a helper thread with a larger stack; an exception thrown by the
// body is rethrown here. When that thread cannot be started the body runs
// on the calling thread with the guarded text rather than waiting forever.
template <typename Body>
auto withParseStack(const QString& text, Body&& body) -> std::invoke_result_t<Body&, const QString&>
{
    using Result = std::invoke_result_t<Body&, const QString&>;
    detail::Prepared prepared = detail::prepare(text);
    if (prepared.depth <= callerStackDepth || isOnDeepStack())
        return std::invoke(body, std::as_const(prepared.text));

    struct Hop {
        Body* body;
        const QString* text;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> outcome{};
        std::exception_ptr failure;
    } hop{&body, &prepared.text};

    auto work = [](void* context) {
        Hop& h = *static_cast<Hop*>(context);
        try {
            if constexpr (std::is_void_v<Result>) {
                std::invoke(*h.body, *h.text);
                h.outcome = true;
            } else {
                h.outcome.emplace(std::invoke(*h.body, *h.text));
            }
        } catch (...) {
            h.failure = std::current_exception();
        }
    };
    if (!detail::runOnDeepStack(prepared.depth, work, &hop))
        return std::invoke(body, std::as_const(prepared.text));
    if (hop.failure)
        std::rethrow_exception(hop.failure);
    if constexpr (!std::is_void_v<Result>)
        return std::move(*hop.outcome);
}

} // namespace cindral::MarkdownNesting
