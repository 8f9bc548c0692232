#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// Lookups of the application's own resources in the resource bundle folder
// "Cindral_Cindral.bundle", beside the executable or in the shared data
// folder; a missing resource gives nothing instead of stopping the program.
namespace TarvelModuleResources {

inline const QString bundleName = QStringLiteral("Cindral_Cindral.bundle");

// The executable's folder and the installed data folder ("../share/Tarvel"
// from it) when that exists.
QString mainBundlePath();
std::optional<QString> mainResourcePath();

// The places the resource bundle may lie, resource folder first, without repeats.
QStringList candidateResourceBundleURLs(const QString& bundleURL, const std::optional<QString>& resourceURL);

std::optional<QString> bundledResourceURL(const QString& name, const QString& extension = {},
                                          const QString& subdirectory = {});
std::optional<QString> bundledResourceURL(const QString& name, const QString& extension,
                                          const QString& subdirectory, const QString& bundleURL,
                                          const std::optional<QString>& resourceURL);

std::optional<QImage> resourceImage(const QString& name);
std::optional<QImage> resourceImage(const QString& name, const QString& bundleURL,
                                    const std::optional<QString>& resourceURL);

} // namespace TarvelModuleResources
