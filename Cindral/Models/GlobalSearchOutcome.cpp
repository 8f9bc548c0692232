#include "Models/GlobalSearchOutcome.h"

const GlobalSearchOutcome& GlobalSearchOutcome::idle()
{
    static const GlobalSearchOutcome outcome;
    return outcome;
}
