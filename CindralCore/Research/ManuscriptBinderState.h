#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace cindral {

// The manuscript binder's state. A fresh state has a new identity, no
// refusal and every flag off; late steps apply only while the identity holds.
struct ManuscriptBinderState {
    QUuid id = QUuid::createUuid();
    // The assembled preview takes the editor's place.
    bool isPreviewVisible = false;
    // Why the last save was refused; automatic saves wait while it is set.
    std::optional<QString> saveRefusal;
    bool isBusy = false;
    int previewRevision = 0;
    bool exitPrompt = false;
    bool focusTitleRequested = false;

    bool operator==(const ManuscriptBinderState&) const = default;
};

} // namespace cindral
