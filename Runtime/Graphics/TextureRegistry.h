#pragma once
// The process-wide map from device texture IDs to the textures that upload
// under them. Inserts are unique (an existing entry stays); entries leave
// only when the texture hands its ID back. Main thread only.
#include "Runtime/Shaders/TextureID.h"

class Texture;

void RegisterTextureID(TextureID id, Texture* texture);
void UnregisterTextureID(TextureID id);
// Null when no texture uploaded under the ID.
Texture* FindTextureWithID(TextureID id);
