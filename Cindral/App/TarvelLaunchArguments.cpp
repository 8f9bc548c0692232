#include "App/TarvelLaunchArguments.h"

#include "Vault/VaultPathContainment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace TarvelLaunchArguments {

namespace {

const QString kDefaultSuite = QStringLiteral("com.ostrevanco.tarvel.ui-testing");
const QString kStateFolder = QStringLiteral("tarvel-uitest-state");
const QString kSidebarWidthKey = QStringLiteral("tarvel.uiTesting.sidebarWidth");

bool has(const QStringList& arguments, const QString& flag)
{
    return arguments.contains(flag);
}

std::optional<QString> valueOf(const QStringList& arguments, const QString& flag)
{
    const qsizetype index = arguments.indexOf(flag);
    if (index < 0 || index + 1 >= arguments.size())
        return std::nullopt;
    const QString& next = arguments.at(index + 1);
    if (next.startsWith(QLatin1StringView("--")))
        return std::nullopt;
    return next;
}

std::optional<int> integerValue(const QStringList& arguments, const QString& flag, int low, int high)
{
    const auto text = valueOf(arguments, flag);
    if (!text)
        return std::nullopt;
    // Digits with an optional sign only: no spaces, no other bases.
    QString digits = *text;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const QString plain = text->startsWith(QLatin1Char('+')) ? text->mid(1) : *text;
    const int value = plain.toInt(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> numberValue(const QStringList& arguments, const QString& flag)
{
    const auto text = valueOf(arguments, flag);
    if (!text || text->isEmpty() || text->front().isSpace() || text->back().isSpace())
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool isRealPreferencesName(const QString& name)
{
    const QString lowered = name.toLower();
    const QStringList reserved = {
        QStringLiteral("com.ostrevanco.tarvel"),
        QStringLiteral("tarvel"),
        QCoreApplication::applicationName().toLower(),
        QCoreApplication::organizationDomain().toLower(),
        QCoreApplication::organizationName().toLower(),
    };
    for (const QString& word : reserved) {
        if (!word.isEmpty() && (lowered == word || lowered == word + QStringLiteral(".conf")))
            return true;
    }
    return false;
}

} // namespace

TarvelLaunchConfiguration parse(const QStringList& arguments)
{
    TarvelLaunchConfiguration c;
    c.isUITesting = has(arguments, QStringLiteral("--ui-testing"));
    c.shouldResetTestData = has(arguments, QStringLiteral("--reset-test-data"));
    c.fixtureVault = valueOf(arguments, QStringLiteral("--uitest-vault"));
    if (!c.fixtureVault)
        c.fixtureVault = valueOf(arguments, QStringLiteral("--fixture-vault"));
    c.usesMockLLM = has(arguments, QStringLiteral("--mock-llm"));
    c.usesMockSpeech = has(arguments, QStringLiteral("--mock-speech")) || c.isUITesting;
    c.usesMockClipboard = has(arguments, QStringLiteral("--mock-clipboard"));
    c.usesMockWebCapture = c.isUITesting && has(arguments, QStringLiteral("--mock-web-capture"));
    if (c.usesMockWebCapture) {
        const auto host = valueOf(arguments, QStringLiteral("--uitest-capture-host"));
        if (host && (*host == QLatin1StringView("panel") || *host == QLatin1StringView("menu")))
            c.uiTestCaptureHost = host;
    }
    c.usesMockNotifications = has(arguments, QStringLiteral("--mock-notifications"));
    c.disablesAnimations = has(arguments, QStringLiteral("--disable-animations"));
    c.disablesNetwork = has(arguments, QStringLiteral("--no-network"));
    c.mockNow = valueOf(arguments, QStringLiteral("--mock-now"));
    c.uiTestDefaultsSuite = valueOf(arguments, QStringLiteral("--uitest-defaults-suite"));
    c.uiTestVault = c.fixtureVault;
    c.uiTestSidebarWidth = numberValue(arguments, QStringLiteral("--uitest-sidebar-width"));
    c.vaultFolder = valueOf(arguments, QStringLiteral("--vault"));
    c.demoVaultFolder = valueOf(arguments, QStringLiteral("--demo-vault"));
    if (c.isUITesting) {
        c.uiTestWindowWidth = integerValue(arguments, QStringLiteral("--uitest-window-width"), 800, 2400);
        c.uiTestWindowHeight = integerValue(arguments, QStringLiteral("--uitest-window-height"), 600, 1600);
        c.usesLargeDynamicTypeForUITesting = has(arguments, QStringLiteral("--uitest-large-dynamic-type"));
        c.opensResearchForUITesting = has(arguments, QStringLiteral("--uitest-open-research"));
    }
    return c;
}

QStringList openableArguments(const QStringList& arguments, bool skipProgram)
{
    static const QStringList valued = {
        QStringLiteral("--uitest-vault"),          QStringLiteral("--fixture-vault"),
        QStringLiteral("--uitest-capture-host"),   QStringLiteral("--mock-now"),
        QStringLiteral("--uitest-defaults-suite"), QStringLiteral("--uitest-sidebar-width"),
        QStringLiteral("--uitest-window-width"),   QStringLiteral("--uitest-window-height"),
        QStringLiteral("--vault"),                 QStringLiteral("--demo-vault"),
    };
    QStringList openable;
    for (qsizetype i = skipProgram ? 1 : 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.startsWith(QLatin1StringView("-"))) {
            if (valued.contains(argument) && i + 1 < arguments.size()
                && !arguments.at(i + 1).startsWith(QLatin1StringView("--")))
                ++i;
            continue;
        }
        if (!argument.isEmpty())
            openable.append(argument);
    }
    return openable;
}

const TarvelLaunchConfiguration& current()
{
    static const TarvelLaunchConfiguration value = parse(QCoreApplication::arguments());
    return value;
}

QString safeSuiteName(const TarvelLaunchConfiguration& configuration)
{
    const QString name = configuration.uiTestDefaultsSuite.value_or(QString());
    if (name.isEmpty() || name.size() > 200 || name == QLatin1StringView(".") || name == QLatin1StringView("..")
        || name.startsWith(QLatin1Char('.')) || isRealPreferencesName(name))
        return kDefaultSuite;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return kDefaultSuite;
    }
    return name;
}

QString testDataRoot()
{
    return QDir(QDir::tempPath()).filePath(kStateFolder);
}

QString suiteSettingsPath(const QString& suiteName)
{
    return QDir(testDataRoot()).filePath(suiteName + QStringLiteral(".defaults.conf"));
}

std::optional<QString> stateDirectory(const TarvelLaunchConfiguration& configuration)
{
    if (!configuration.isUITesting)
        return std::nullopt;
    return QDir(testDataRoot()).filePath(safeSuiteName(configuration));
}

bool removeStateDirectory(const TarvelLaunchConfiguration& configuration)
{
    const auto folder = stateDirectory(configuration);
    if (!folder)
        return false;
    // The shared temporary folder is writable by everyone: only follow a root
    // that is a real folder of this user, and never a link inside it.
    const QFileInfo root(testDataRoot());
    if (!root.exists() || root.isSymLink() || !root.isDir() || root.ownerId() != ::getuid())
        return false;
    const QFileInfo target(*folder);
    if (!target.exists() || target.isSymLink() || !target.isDir())
        return false;
    const QString canonicalRoot = cindral::VaultPathContainment::canonical(root.absoluteFilePath());
    if (!cindral::VaultPathContainment::contains(*folder, canonicalRoot))
        return false;
    return QDir(*folder).removeRecursively();
}

std::unique_ptr<QSettings> makeUserDefaults(const TarvelLaunchConfiguration& configuration)
{
    if (!configuration.isUITesting)
        return std::make_unique<QSettings>();
    const QString suite = safeSuiteName(configuration);
    QDir().mkpath(testDataRoot());
    auto defaults = std::make_unique<QSettings>(suiteSettingsPath(suite), QSettings::IniFormat);
    if (defaults->status() != QSettings::NoError || !QFileInfo(testDataRoot()).isDir()) {
        // The standard defaults hold the user's real preferences: a reset
        // never reaches them, only the seed is written.
        auto standard = std::make_unique<QSettings>();
        if (configuration.uiTestSidebarWidth)
            standard->setValue(kSidebarWidthKey, *configuration.uiTestSidebarWidth);
        return standard;
    }
    if (configuration.shouldResetTestData) {
        defaults->clear();
        defaults->sync();
        removeStateDirectory(configuration);
    }
    if (configuration.uiTestSidebarWidth)
        defaults->setValue(kSidebarWidthKey, *configuration.uiTestSidebarWidth);
    return defaults;
}

} // namespace TarvelLaunchArguments
