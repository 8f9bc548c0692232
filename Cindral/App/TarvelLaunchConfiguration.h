#pragma once

#include <QString>

#include <optional>

// The launch switches for UI testing and mock services, read once per
// process; the store keeps a copy.
struct TarvelLaunchConfiguration {
    bool isUITesting = false;
    bool shouldResetTestData = false;
    std::optional<QString> fixtureVault;
    bool usesMockLLM = false;
    bool usesMockSpeech = false;
    bool usesMockClipboard = false;
    bool usesMockWebCapture = false;
    std::optional<QString> uiTestCaptureHost;
    bool usesMockNotifications = false;
    bool disablesAnimations = false;
    bool disablesNetwork = false;
    std::optional<QString> mockNow;
    std::optional<QString> uiTestDefaultsSuite;
    std::optional<QString> uiTestVault;
    std::optional<double> uiTestSidebarWidth;
    std::optional<int> uiTestWindowWidth;
    std::optional<int> uiTestWindowHeight;
    bool usesLargeDynamicTypeForUITesting = false;
    bool opensResearchForUITesting = false;
    // A folder to open as the active vault ("--vault"), or to fill with the
    // demo notes and open ("--demo-vault"); ignored under UI testing.
    std::optional<QString> vaultFolder;
    std::optional<QString> demoVaultFolder;

    // The defaults suite of a UI-testing session.
    QString defaultsSuiteName() const;
    // Per-process state of a UI-testing session: "tarvel-uitest-state/<suite>"
    // in the temporary folder; nothing outside UI testing. Not created here.
    std::optional<QString> uiTestStateDirectory() const;

    bool operator==(const TarvelLaunchConfiguration&) const = default;
};
