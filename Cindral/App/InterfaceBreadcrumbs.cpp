#include "App/InterfaceBreadcrumbs.h"

#include "App/TarvelLaunchArguments.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

namespace InterfaceBreadcrumbs {

namespace {

QMutex g_locationLock;
QString g_supportRoot;
QString g_logFile;

QThreadPool& writer()
{
    // One thread, so lines reach the file in the order they were recorded.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return p;
    }();
    return *pool;
}

QString timestamp()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

void setSupportRoot(const QString& folder)
{
    QMutexLocker lock(&g_locationLock);
    g_supportRoot = folder;
    g_logFile.clear();
}

QString logFilePath()
{
    QMutexLocker lock(&g_locationLock);
    if (!g_logFile.isEmpty())
        return g_logFile;
    QString root = g_supportRoot;
    if (root.isEmpty()) {
        const auto configuration = TarvelLaunchArguments::current();
        if (const auto state = TarvelLaunchArguments::stateDirectory(configuration))
            root = *state;
        else
            root = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                       .filePath(QStringLiteral("Tarvel"));
    }
    const QString folder = QDir(root).filePath(QStringLiteral("diagnostics"));
    QDir().mkpath(folder);
    g_logFile = QDir(folder).filePath(QStringLiteral("chrome-breadcrumbs.log"));
    return g_logFile;
}

void appendLine(const QString& line)
{
    const QString path = logFilePath();
    const QFileInfo info(path);
    if (info.exists() && info.size() > sizeCap) {
        const QString previous = QDir(info.path()).filePath(QStringLiteral("chrome-breadcrumbs.prev.log"));
        QFile::remove(previous);
        QFile::rename(path, previous);
    }
    const QByteArray bytes = line.toUtf8();
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(bytes);
        return;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}

void record(const QString& message)
{
    const QString line = timestamp() + QStringLiteral(" | ") + message + QLatin1Char('\n');
    writer().start([line] { appendLine(line); });
}

void flush()
{
    writer().waitForDone();
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                record(QStringLiteral("app-active"));
        });
    }
    record(QStringLiteral("launch dev pid=") + QString::number(QCoreApplication::applicationPid()));
}

} // namespace InterfaceBreadcrumbs
