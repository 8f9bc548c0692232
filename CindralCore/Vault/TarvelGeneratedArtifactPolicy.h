#pragma once

#include <QString>

namespace cindral {

// Recognises, from a path alone, notes the system wrote itself: anything in
// the hidden ".tarvel" folder, the generated insight and atlas page folders,
// and restored copies or generated output named as such.
namespace TarvelGeneratedArtifactPolicy {

// `path` is usually vault-relative; absolute paths work too.
bool isGeneratedArtifactPath(const QString& path);

} // namespace TarvelGeneratedArtifactPolicy

} // namespace cindral
