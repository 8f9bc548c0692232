#pragma once

#include <QString>

// Everything in the core library lives in this namespace.
namespace cindral {

// The version of the core library, for diagnostics.
QString coreVersion();

} // namespace cindral
