#include "Services/CaptureCoordinator.h"

#include "Stores/CaptureStore.h"

CaptureCoordinator::CaptureCoordinator(CaptureStore& store)
    : m_store(&store)
{
}
