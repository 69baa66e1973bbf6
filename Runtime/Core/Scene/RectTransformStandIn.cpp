/*
 * Registers RectTransformStandIn under the name "RectTransform".
 */
#include "Runtime/Core/Scene/RectTransformStandIn.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void RectTransformStandIn::RegisterClass()
{
    RegisterObjectClass<RectTransformStandIn>("RectTransform", false);
}
