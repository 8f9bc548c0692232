#pragma once

#include "Models/RawValueEnum.h"

#include <QList>
#include <QString>

// The AI providers the application can talk to.
enum class AIServiceProvider { openAI, anthropic, mistral, ollama };

template <>
struct cindral::RawValues<AIServiceProvider> {
    static constexpr std::array<std::pair<AIServiceProvider, const char*>, 4> table{{
        {AIServiceProvider::openAI, "openAI"},
        {AIServiceProvider::anthropic, "anthropic"},
        {AIServiceProvider::mistral, "mistral"},
        {AIServiceProvider::ollama, "ollama"},
    }};
};

// "OpenAI", "Anthropic", "Mistral", "Ollama".
QString displayName(AIServiceProvider provider);
// The providers that keep an API key, in the order they are looked up.
QList<AIServiceProvider> apiKeyProviders();
