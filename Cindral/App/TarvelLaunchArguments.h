#pragma once

#include "App/TarvelLaunchConfiguration.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Reading the launch switches and deriving what a launch needs from them:
// the user-defaults object and the UI-testing state folder.
namespace TarvelLaunchArguments {

// Parses a full argument list (program path included or not).
TarvelLaunchConfiguration parse(const QStringList& arguments);

// The arguments that name files or URLs to open: switches and their values
// left out, program path included or not (`skipProgram`).
QStringList openableArguments(const QStringList& arguments, bool skipProgram);

// The process-wide value, parsed once from the application's arguments on
// first use.
const TarvelLaunchConfiguration& current();

// The suite of a UI-testing session as one plain file name; a name that could
// climb out of the test-data folder or that names the real preferences falls
// back to the default suite.
QString safeSuiteName(const TarvelLaunchConfiguration& configuration);

// The folder that holds every UI-testing suite and state folder.
QString testDataRoot();

// Where a UI-testing suite keeps its values.
QString suiteSettingsPath(const QString& suiteName);

// The state folder of a UI-testing session, always strictly inside
// `testDataRoot()`; nothing outside UI testing.
std::optional<QString> stateDirectory(const TarvelLaunchConfiguration& configuration);

// The user defaults of this launch: the standard ones, or the UI-testing
// suite, reset and seeded as the switches ask. A reset never touches the
// standard defaults.
std::unique_ptr<QSettings> makeUserDefaults(const TarvelLaunchConfiguration& configuration);

// Deletes the state folder of a UI-testing session after checking that it is
// a real folder inside the test-data root; answers whether it removed one.
bool removeStateDirectory(const TarvelLaunchConfiguration& configuration);

} // namespace TarvelLaunchArguments
