#pragma once

// Sends generation requests to the configured cloud provider. Holds no
// state of its own: the store keeps one and copies it into background work.
class CloudAIService {
public:
    CloudAIService() = default;
};
