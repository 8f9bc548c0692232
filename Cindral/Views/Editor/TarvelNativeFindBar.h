#pragma once

#include <QJsonObject>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QToolButton;

// The editor's find and replace bar, shown above the page.
class TarvelNativeFindBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool caseSensitive = false;
        bool wholeWord = false;
        bool regex = false;
        static Options load(const QSettings& settings);
        void save(QSettings& settings) const;
        QJsonObject toJson() const;
        bool operator==(const Options&) const = default;
    };

    explicit TarvelNativeFindBar(QWidget* parent = nullptr);

    std::function<void(const QString& query, const QString& replacement)> onQueryChange;
    std::function<void(const Options&)> onOptionsChange;
    std::function<void()> onNext;
    std::function<void()> onPrevious;
    std::function<void()> onReplace;
    std::function<void()> onReplaceAll;
    std::function<void()> onDone;
    std::function<void(int height)> onPreferredHeightChange;
    void clearCallbacks();

    QString query() const;
    QString replacement() const;
    Options options() const;
    void setTexts(const QString& query, const QString& replacement);
    void setOptions(const Options& options);
    void setShowsReplace(bool shows);
    bool showsReplace() const { return m_showsReplace; }
    void updateStatus(int total, int current);
    QString statusText() const;
    void focusSearchField();

protected:
    // Return in the search field: next (previous with Shift); Return in the
    // replacement field: replace; Escape in either: done.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_disclosure = nullptr;
    QLineEdit* m_search = nullptr;
    QLineEdit* m_replace = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_replaceOne = nullptr;
    QPushButton* m_replaceAll = nullptr;
    QCheckBox* m_case = nullptr;
    QCheckBox* m_word = nullptr;
    QCheckBox* m_regex = nullptr;
    QWidget* m_replaceRow = nullptr;
    bool m_showsReplace = false;
};
