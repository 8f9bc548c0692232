#pragma once

// Earlier versions of a file kept by a cloud drive. No folder is synced
// that way on this platform, so it never finds any.
class SystemICloudFileVersionProvider {
public:
    SystemICloudFileVersionProvider() = default;
};
