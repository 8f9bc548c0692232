#include "Vault/VaultSmartViewMembership.h"

#include <QJsonArray>

namespace cindral {

namespace {

const char* const kKeys[] = {"inbox", "webClips", "voiceTranscripts", "dailyNotes"};

} // namespace

QJsonObject VaultSmartViewMembership::toJson() const
{
    const QStringList* lists[] = {&inbox, &webClips, &voiceTranscripts, &dailyNotes};
    QJsonObject object;
    for (int i = 0; i < 4; ++i)
        object.insert(QLatin1String(kKeys[i]), QJsonArray::fromStringList(*lists[i]));
    return object;
}

std::optional<VaultSmartViewMembership> VaultSmartViewMembership::fromJson(const QJsonObject& object)
{
    VaultSmartViewMembership membership;
    QStringList* lists[] = {&membership.inbox, &membership.webClips, &membership.voiceTranscripts,
                            &membership.dailyNotes};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue value = object.value(QLatin1String(kKeys[i]));
        if (!value.isArray())
            return std::nullopt;
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isString())
                return std::nullopt;
            lists[i]->append(item.toString());
        }
    }
    return membership;
}

} // namespace cindral
