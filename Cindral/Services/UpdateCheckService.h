#pragma once

#include <QSettings>

#include <memory>

// Looks for newer releases of the application. One shared instance, made on
// first use over the standard user defaults.
class UpdateCheckService {
public:
    static UpdateCheckService& shared();

    QSettings& defaults() const { return *m_defaults; }

private:
    UpdateCheckService();
    std::unique_ptr<QSettings> m_defaults;
};
