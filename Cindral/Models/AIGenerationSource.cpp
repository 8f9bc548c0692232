#include "Models/AIGenerationSource.h"

bool AIGenerationSource::operator==(const AIGenerationSource& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::cloud:
        return provider == other.provider;
    case Kind::fallback:
        return provider == other.provider && reason == other.reason;
    case Kind::local:
    case Kind::onDevice:
    case Kind::privateCloudCompute:
        return true;
    }
    return true;
}
