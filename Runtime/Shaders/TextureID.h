#pragma once
// The engine's name of a device texture (0: none) and the back end's handle.
#include <cstdint>

using TextureID = int;
using TextureHandle = uintptr_t; // a texture name or an object pointer of the back end
