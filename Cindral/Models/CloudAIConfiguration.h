#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the user chose for cloud AI, before keys are looked up.
struct CloudConfigurationInputs {
    QString provider;
    QString model;
    QString baseURL;
    bool operator==(const CloudConfigurationInputs&) const = default;
};

// A concrete provider configuration. `apiKey` is a secret: never log it.
struct CloudAIConfiguration {
    QString provider;
    QString apiKey;
    QString baseURL;
    QString model;
    bool operator==(const CloudAIConfiguration&) const = default;
};

// Turns the inputs into a configuration; safe to call from any thread.
using CloudConfigurationResolver = std::function<std::optional<CloudAIConfiguration>(const CloudConfigurationInputs&)>;
