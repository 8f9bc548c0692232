#include "Theme/TarvelThemedHostRoot.h"

#include "Theme/TarvelInkSetEnvironmentModifier.h"

#include <QVBoxLayout>

TarvelThemedHostRoot::TarvelThemedHostRoot(QWidget* content, cindral::TarvelInkSet selection,
                                           cindral::TarvelAppearance appearance, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
    m_modifier = tarvelInkSetEnvironment(this, selection, appearance, std::nullopt,
                                         cindral::TarvelEditorPaperStyle::plain);
}

void TarvelThemedHostRoot::setInkSetSelection(cindral::TarvelInkSet selection)
{
    m_modifier->setSelection(selection);
}

void TarvelThemedHostRoot::setAppearance(cindral::TarvelAppearance appearance)
{
    m_modifier->setAppearance(appearance);
}
