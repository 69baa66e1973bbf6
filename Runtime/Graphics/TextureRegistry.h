#pragma once
// The map from device texture IDs to the textures that upload under them.
// Inserts are unique (an existing entry stays); entries leave only when the
// texture hands its ID back. The Texture2D class's start-up makes the map and
// its cleanup destroys it, so it lives one engine run; while it is not there
// registrations are not kept and nothing is found. Main thread only.
#include "Runtime/Shaders/TextureID.h"

class Texture;

void CreateTextureRegistry();
void DestroyTextureRegistry();

void RegisterTextureID(TextureID id, Texture* texture);
void UnregisterTextureID(TextureID id);
// Null when no texture uploaded under the ID.
Texture* FindTextureWithID(TextureID id);
