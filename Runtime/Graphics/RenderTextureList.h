#pragma once
// The live render textures (in the order they were last awoken) and the
// device memory their surfaces take. The render texture class's start-up
// makes the list and its cleanup destroys it, so it lives one engine run;
// render textures exist only in between.
#include <cstdint>
#include <vector>

class RenderTexture;

struct RenderTextureList
{
    std::vector<RenderTexture*> textures;
    std::int64_t memory = 0; // bytes of the created surfaces
};

void CreateRenderTextureList();
void DestroyRenderTextureList();
// Null while the render texture class is not started.
RenderTextureList* GetRenderTextureListIfExists();
