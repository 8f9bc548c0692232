#pragma once

#include "Foundation/RawValueEnum.h"

// The application's records live in the global namespace: they specialise
// cindral::RawValues<E> and call these functions unqualified.
using cindral::allCases;
using cindral::fromRawValue;
using cindral::rawValue;
