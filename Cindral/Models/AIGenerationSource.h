#pragma once

#include "Models/AIServiceProvider.h"

#include <QString>

// The engine that produced a generated text. `provider` belongs to `cloud`
// and `fallback`, `reason` (the failure's description) to `fallback` alone.
struct AIGenerationSource {
    enum class Kind { cloud, fallback, local, onDevice, privateCloudCompute };
    Kind kind = Kind::local;
    AIServiceProvider provider = AIServiceProvider::openAI;
    QString reason;

    static AIGenerationSource cloud(AIServiceProvider provider) { return {Kind::cloud, provider, {}}; }
    static AIGenerationSource fallback(AIServiceProvider provider, const QString& reason)
    {
        return {Kind::fallback, provider, reason};
    }
    static AIGenerationSource local() { return {}; }
    static AIGenerationSource onDevice() { return {Kind::onDevice, AIServiceProvider::openAI, {}}; }
    static AIGenerationSource privateCloudCompute() { return {Kind::privateCloudCompute, AIServiceProvider::openAI, {}}; }

    // The case and its own payload; fields another case leaves unused do not count.
    bool operator==(const AIGenerationSource& other) const;
};
