#pragma once
// Textures made by engine code rather than loaded: produced under the
// label, given an instance ID, reset and woken with the mode.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ObjectTypes.h"

class Texture2D;
class Texture3D;
class Cubemap;

Texture2D* CreateTexture2DFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);
Texture3D* CreateTexture3DFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);
Cubemap* CreateCubemapFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);
