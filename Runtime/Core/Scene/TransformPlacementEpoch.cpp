#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

namespace
{
uint32_t s_TransformPlacementEpoch = 0;
}

uint32_t GetTransformPlacementEpoch() { return s_TransformPlacementEpoch; }
void AdvanceTransformPlacementEpoch() { ++s_TransformPlacementEpoch; }
