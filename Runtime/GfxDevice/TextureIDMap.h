#pragma once
// Process-wide map from the engine's texture IDs to the back end's texture
// handles, held by the graphics services. The first graphics device makes
// it; it lives until exit.
#include "Runtime/Shaders/TextureID.h"

namespace TextureIDMap
{
// Makes the map once; later calls do nothing.
void Initialize();
bool IsInitialized();
// IDs -1 and -2 are the map's own markers and are refused, as is any use
// before Initialize.
bool Set(TextureID id, TextureHandle handle);
// 0 when the ID has no handle.
TextureHandle Query(TextureID id);
void Remove(TextureID id);
} // namespace TextureIDMap
