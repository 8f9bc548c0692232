#pragma once

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>

// The reading room's history and annotations. It persists itself in the
// defaults; annotations are files under `annotationRoot`.
class ReadingHistoryStore {
public:
    ReadingHistoryStore(QSettings& defaults, QString annotationRoot, QObject* owner)
        : m_defaults(defaults)
        , m_annotationRoot(std::move(annotationRoot))
        , m_owner(owner)
    {
    }

    QSettings& defaults() const { return m_defaults; }
    const QString& annotationRoot() const { return m_annotationRoot; }
    // The store it belongs to, while that exists.
    QObject* owner() const { return m_owner.data(); }

private:
    QSettings& m_defaults;
    QString m_annotationRoot;
    QPointer<QObject> m_owner;
};
