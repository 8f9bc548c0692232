#include "Research/ResearchUnifiedFlow.h"

namespace cindral::ResearchUnifiedFlow {

bool NoteIdentity::operator==(const NoteIdentity& other) const
{
    const auto canonical = [](const QString& text) { return text.normalized(QString::NormalizationForm_C); };
    return canonical(vaultID) == canonical(other.vaultID) && canonical(relativePath) == canonical(other.relativePath);
}

size_t qHash(const NoteIdentity& note, size_t seed)
{
    return qHashMulti(seed, note.vaultID.normalized(QString::NormalizationForm_C),
                      note.relativePath.normalized(QString::NormalizationForm_C));
}

} // namespace cindral::ResearchUnifiedFlow
