#include "App/TarvelHelpLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <memory>

namespace TarvelHelpLinks {

const QUrl& userGuideURL()
{
    static const QUrl url(QStringLiteral("https://tarvel.app/guide"));
    return url;
}

const QUrl& communityURL()
{
    static const QUrl url(QStringLiteral("https://tarvel.app/community"));
    return url;
}

namespace {

QNetworkAccessManager* sharedNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

void showMissingGuideAlert()
{
    QMessageBox alert;
    alert.setIcon(QMessageBox::Information);
    alert.setText(QStringLiteral("Tarvel User Guide Missing"));
    alert.setInformativeText(QStringLiteral(
        "Tarvel could not find the bundled user guide. Rebuild the app, then choose Help \u25B8 Tarvel Help again."));
    alert.setStandardButtons(QMessageBox::Ok);
    alert.exec();
}

} // namespace

void isReachable(const QUrl& url, QObject* context, std::function<void(bool)> done, const Environment& environment)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(environment.timeoutMs);
    QNetworkAccessManager* network = environment.network ? environment.network : sharedNetwork();
    QNetworkReply* reply = network->head(request);
    // Name lookup and connecting count against the time-out too.
    QTimer::singleShot(environment.timeoutMs, reply, [reply] { reply->abort(); });
    QPointer<QObject> weakContext(context);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, weakContext, done = std::move(done)] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool reachable = reply->error() == QNetworkReply::NoError && status.isValid()
            && status.toInt() >= 200 && status.toInt() <= 399;
        if (weakContext && done)
            done(reachable);
    });
}

std::optional<QString> findBundledUserGuide()
{
    const QString name = QStringLiteral("TarvelUserGuide.md");
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders = {programFolder, programFolder + QStringLiteral("/../share/tarvel")};
    folders += QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return std::nullopt;
}

void openBundledUserGuide(const Environment& environment)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    const std::optional<QString> guide =
        environment.bundledGuidePath ? environment.bundledGuidePath() : findBundledUserGuide();
    if (!guide) {
        if (environment.showMissingGuideAlert)
            environment.showMissingGuideAlert();
        else
            showMissingGuideAlert();
        return;
    }
    const QUrl file = QUrl::fromLocalFile(*guide);
    if (environment.open)
        environment.open(file);
    else
        QDesktopServices::openUrl(file);
}

void openUserGuide(QObject* context, std::function<void()> done, const Environment& environment)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    const QUrl url = environment.guideURL.isEmpty() ? userGuideURL() : environment.guideURL;
    isReachable(url, context, [url, done = std::move(done), environment](bool reachable) {
        if (reachable) {
            if (environment.open)
                environment.open(url);
            else
                QDesktopServices::openUrl(url);
        } else {
            openBundledUserGuide(environment);
        }
        if (done)
            done();
    }, environment);
}

} // namespace TarvelHelpLinks
