#include "Services/ActivityCenter.h"

ActivityCenter::ActivityCenter(std::optional<QString> directory)
    : m_directory(std::move(directory))
{
}
