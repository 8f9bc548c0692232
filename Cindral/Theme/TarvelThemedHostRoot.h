#pragma once

#include "Design/TarvelAppearance.h"
#include "Design/TarvelInkSet.h"

#include <QWidget>

class TarvelInkSetEnvironmentModifier;

// The root of a scene's content: hands the ink set of the store's selection
// and appearance down to the content (paper plain, no override). The owner
// forwards the store's changes to the two setters.
class TarvelThemedHostRoot : public QWidget {
    Q_OBJECT
public:
    explicit TarvelThemedHostRoot(QWidget* content, cindral::TarvelInkSet selection = {},
                                  cindral::TarvelAppearance appearance = cindral::TarvelAppearance::system,
                                  QWidget* parent = nullptr);

    void setInkSetSelection(cindral::TarvelInkSet selection);
    void setAppearance(cindral::TarvelAppearance appearance);
    TarvelInkSetEnvironmentModifier* modifier() const { return m_modifier; }

private:
    TarvelInkSetEnvironmentModifier* m_modifier = nullptr;
};
