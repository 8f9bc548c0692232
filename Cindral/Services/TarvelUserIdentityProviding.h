#pragma once

#include <QString>

#include <optional>

// Where the Today greeting gets the user's name from.
class TarvelUserIdentityProviding {
public:
    virtual ~TarvelUserIdentityProviding() = default;
    virtual std::optional<QString> localDisplayName() const = 0;
};
