#pragma once

#include <QList>
#include <QString>

#include <optional>

// Experimental features a user can switch on in Settings → Labs.
enum class LabsFeature { flashback, integrityContradictions };

namespace LabsFeatures {

QList<LabsFeature> allCases();
QString rawValue(LabsFeature feature);
std::optional<LabsFeature> fromRawValue(const QString& raw);
QString title(LabsFeature feature);
QString summary(LabsFeature feature);

} // namespace LabsFeatures
