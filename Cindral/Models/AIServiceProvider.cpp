#include "Models/AIServiceProvider.h"

QString displayName(AIServiceProvider provider)
{
    switch (provider) {
    case AIServiceProvider::openAI:
        return QStringLiteral("OpenAI");
    case AIServiceProvider::anthropic:
        return QStringLiteral("Anthropic");
    case AIServiceProvider::mistral:
        return QStringLiteral("Mistral");
    case AIServiceProvider::ollama:
        return QStringLiteral("Ollama");
    }
    return {};
}

QList<AIServiceProvider> apiKeyProviders()
{
    return {AIServiceProvider::openAI, AIServiceProvider::anthropic, AIServiceProvider::mistral};
}
