/*
 * Holds the epoch as an unsigned counter that wraps to 0, so compare values for equality, not
 * order.
 */
#include "Runtime/Core/Scene/ActiveGameObjectListsEpoch.h"

namespace
{
uint32_t s_ActiveGameObjectListsEpoch = 0;
}

uint32_t GetActiveGameObjectListsEpoch() { return s_ActiveGameObjectListsEpoch; }
void AdvanceActiveGameObjectListsEpoch() { ++s_ActiveGameObjectListsEpoch; }
