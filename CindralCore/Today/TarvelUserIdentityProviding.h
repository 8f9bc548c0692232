#pragma once

#include <QString>

#include <optional>

namespace cindral {

// Supplies the name the Today greeting may use.
class TarvelUserIdentityProviding {
public:
    virtual ~TarvelUserIdentityProviding() = default;
    virtual std::optional<QString> localDisplayName() const = 0;
};

} // namespace cindral
