/*
 * Enters LightProbeGroup in the object class registry under its own name.
 */
#include "Runtime/Graphics/Lightmaps/LightProbeGroup.h"

#include "Runtime/Core/Objects/ClassRegistry.h"

void LightProbeGroup::RegisterClass() { RegisterObjectClass<LightProbeGroup>("LightProbeGroup", false); }
