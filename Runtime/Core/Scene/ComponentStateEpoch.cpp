#include "Runtime/Core/Scene/ComponentStateEpoch.h"

namespace
{
uint32_t s_ComponentStateEpoch = 0;
}

uint32_t GetComponentStateEpoch() { return s_ComponentStateEpoch; }
void AdvanceComponentStateEpoch() { ++s_ComponentStateEpoch; }
