#include "Views/Editor/TarvelNativeFindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaseKey = QStringLiteral("tarvel.editor.find.caseSensitive");
const QString kWordKey = QStringLiteral("tarvel.editor.find.wholeWord");
const QString kRegexKey = QStringLiteral("tarvel.editor.find.regex");

} // namespace

TarvelNativeFindBar::Options TarvelNativeFindBar::Options::load(const QSettings& settings)
{
    return {settings.value(kCaseKey, false).toBool(), settings.value(kWordKey, false).toBool(),
            settings.value(kRegexKey, false).toBool()};
}

void TarvelNativeFindBar::Options::save(QSettings& settings) const
{
    settings.setValue(kCaseKey, caseSensitive);
    settings.setValue(kWordKey, wholeWord);
    settings.setValue(kRegexKey, regex);
}

QJsonObject TarvelNativeFindBar::Options::toJson() const
{
    return {{QStringLiteral("caseSensitive"), caseSensitive},
            {QStringLiteral("wholeWord"), wholeWord},
            {QStringLiteral("regex"), regex}};
}

TarvelNativeFindBar::TarvelNativeFindBar(QWidget* parent)
    : QWidget(parent)
{
    m_disclosure = new QToolButton(this);
    m_disclosure->setAutoRaise(true);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(tr("Find"));
    m_status = new QLabel(this);
    m_previous = new QPushButton(QIcon::fromTheme(QStringLiteral("go-up")), QString(), this);
    m_next = new QPushButton(QIcon::fromTheme(QStringLiteral("go-down")), QString(), this);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    m_case = new QCheckBox(QStringLiteral("Case"), this);
    m_word = new QCheckBox(QStringLiteral("Whole Word"), this);
    m_regex = new QCheckBox(QStringLiteral("Regex"), this);

    m_replaceRow = new QWidget(this);
    m_replace = new QLineEdit(m_replaceRow);
    m_replace->setPlaceholderText(tr("Replace"));
    m_replaceOne = new QPushButton(QStringLiteral("Replace"), m_replaceRow);
    m_replaceAll = new QPushButton(QStringLiteral("All"), m_replaceRow);
    auto* replaceLayout = new QHBoxLayout(m_replaceRow);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    replaceLayout->addSpacing(24);
    replaceLayout->addWidget(m_replace, 1);
    replaceLayout->addWidget(m_replaceOne);
    replaceLayout->addWidget(m_replaceAll);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_disclosure);
    findRow->addWidget(m_search, 1);
    findRow->addWidget(m_status);
    findRow->addWidget(m_previous);
    findRow->addWidget(m_next);
    findRow->addWidget(m_case);
    findRow->addWidget(m_word);
    findRow->addWidget(m_regex);
    findRow->addWidget(done);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(findRow);
    layout->addWidget(m_replaceRow);
    m_replaceRow->setVisible(false);
    m_disclosure->setIcon(QIcon::fromTheme(QStringLiteral("go-next")));
    m_disclosure->setObjectName(QStringLiteral("chevron.right"));

    const auto queryChanged = [this] {
        if (onQueryChange)
            onQueryChange(query(), replacement());
    };
    connect(m_search, &QLineEdit::textChanged, this, queryChanged);
    connect(m_replace, &QLineEdit::textChanged, this, queryChanged);
    for (QCheckBox* box : {m_case, m_word, m_regex}) {
        connect(box, &QCheckBox::clicked, this, [this] {
            if (onOptionsChange)
                onOptionsChange(options());
        });
    }
    const auto run = [](const std::function<void()>& callback) {
        if (callback)
            callback();
    };
    connect(m_next, &QPushButton::clicked, this, [this, run] { run(onNext); });
    m_search->installEventFilter(this);
    m_replace->installEventFilter(this);
    connect(m_previous, &QPushButton::clicked, this, [this, run] { run(onPrevious); });
    connect(m_replaceOne, &QPushButton::clicked, this, [this, run] { run(onReplace); });
    connect(m_replaceAll, &QPushButton::clicked, this, [this, run] { run(onReplaceAll); });
    connect(done, &QPushButton::clicked, this, [this, run] { run(onDone); });
    connect(m_disclosure, &QToolButton::clicked, this, [this] { setShowsReplace(!m_showsReplace); });
    updateStatus(0, 0);
}

bool TarvelNativeFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != m_search && watched != m_replace))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto run = [](const std::function<void()>& callback) {
        if (callback)
            callback();
        return true;
    };
    if (key->key() == Qt::Key_Escape)
        return run(onDone);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    if (watched == m_replace)
        return run(onReplace);
    return run(key->modifiers() & Qt::ShiftModifier ? onPrevious : onNext);
}

void TarvelNativeFindBar::clearCallbacks()
{
    onQueryChange = {};
    onOptionsChange = {};
    onNext = onPrevious = onReplace = onReplaceAll = onDone = {};
    onPreferredHeightChange = {};
}

QString TarvelNativeFindBar::query() const { return m_search->text(); }
QString TarvelNativeFindBar::replacement() const { return m_replace->text(); }

TarvelNativeFindBar::Options TarvelNativeFindBar::options() const
{
    return {m_case->isChecked(), m_word->isChecked(), m_regex->isChecked()};
}

void TarvelNativeFindBar::setTexts(const QString& query, const QString& replacement)
{
    const QSignalBlocker blockSearch(m_search);
    const QSignalBlocker blockReplace(m_replace);
    m_search->setText(query);
    m_replace->setText(replacement);
}

void TarvelNativeFindBar::setOptions(const Options& options)
{
    m_case->setChecked(options.caseSensitive);
    m_word->setChecked(options.wholeWord);
    m_regex->setChecked(options.regex);
}

void TarvelNativeFindBar::setShowsReplace(bool shows)
{
    if (shows == m_showsReplace)
        return;
    m_showsReplace = shows;
    m_replaceRow->setVisible(shows);
    m_disclosure->setObjectName(shows ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    m_disclosure->setIcon(QIcon::fromTheme(shows ? QStringLiteral("go-down") : QStringLiteral("go-next")));
    if (onPreferredHeightChange)
        onPreferredHeightChange(sizeHint().height());
}

void TarvelNativeFindBar::updateStatus(int total, int current)
{
    if (m_search->text().isEmpty())
        m_status->clear();
    else if (total == 0)
        m_status->setText(QStringLiteral("No matches"));
    else
        m_status->setText(QString::number(std::max(current, 1)) + QStringLiteral(" of ") + QString::number(total));
    for (QPushButton* button : {m_previous, m_next, m_replaceOne, m_replaceAll})
        button->setEnabled(total > 0);
}

QString TarvelNativeFindBar::statusText() const { return m_status->text(); }

void TarvelNativeFindBar::focusSearchField()
{
    m_search->setFocus();
    m_search->selectAll();
}
