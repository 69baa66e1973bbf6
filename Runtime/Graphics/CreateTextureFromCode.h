#pragma once
// Textures made by engine code rather than loaded: produced under the
// label, given an instance ID, reset and woken with the mode.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Shaders/TextureID.h"

class Texture2D;
class Texture3D;
class Cubemap;

Texture2D* CreateTexture2DFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);
Texture3D* CreateTexture3DFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);
Cubemap* CreateCubemapFromCode(AwakeFromLoadMode mode, MemoryLabel label = kMemTexture);

// The engine half of a script's Texture2D constructor: a readable texture
// of that size and format with the stored colour space (sRGB unless
// linear), or null with nothing left behind when InitTexture refuses the
// parameters; the binding then raises kTextureCreateFailedMessage. The
// binding connects its wrapper and wakes the texture.
constexpr const char* kTextureCreateFailedMessage = "Failed to create texture because of invalid parameters.";
Texture2D* CreateTexture2DForScript(int width, int height, int format, bool mipMaps, bool linear,
                                    TextureHandle nativeTexture);
