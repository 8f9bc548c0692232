#include "Vault/FileSystemError.h"

#include <cstring>

namespace cindral {

QString FileSystemError::description() const
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace cindral
