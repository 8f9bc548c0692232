#include "App/LabsFeature.h"

namespace LabsFeatures {

QList<LabsFeature> allCases()
{
    return {LabsFeature::flashback, LabsFeature::integrityContradictions};
}

QString rawValue(LabsFeature feature)
{
    switch (feature) {
    case LabsFeature::flashback:
        return QStringLiteral("flashback");
    case LabsFeature::integrityContradictions:
        return QStringLiteral("integrityContradictions");
    }
    return {};
}

std::optional<LabsFeature> fromRawValue(const QString& raw)
{
    for (LabsFeature feature : allCases()) {
        if (rawValue(feature) == raw)
            return feature;
    }
    return std::nullopt;
}

QString title(LabsFeature feature)
{
    switch (feature) {
    case LabsFeature::flashback:
        return QStringLiteral("Flashback suggestions");
    case LabsFeature::integrityContradictions:
        return QStringLiteral("Contradiction check (AI)");
    }
    return {};
}

QString summary(LabsFeature feature)
{
    switch (feature) {
    case LabsFeature::flashback:
        return QStringLiteral("Suggests related past notes while you capture, though matches may be noisy.");
    case LabsFeature::integrityContradictions:
        return QStringLiteral("Checks related notes for conflicting facts when you ask. Cloud checks send note text "
                              "to your provider and are billed; results can be wrong.");
    }
    return {};
}

} // namespace LabsFeatures
