#pragma once
// The light pre-pass loop over a camera's opaque items, in three stages over
// one sorted order: the base pass draws normals into a buffer, filling the
// target's depth and a stencil code per pixel; each visible light is added
// into a light buffer by its volume, reading depth and normals; the final
// pass draws the items again reading the light buffer, with lightmaps and
// light probes. Items without a pre-pass subshader are handed back to be
// drawn by the forward loop.
#include <vector>

#include "Runtime/Camera/RenderLoops/RenderItem.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/BatchRenderer.h"

class RenderLoop;
class RenderTexture;
struct ActiveLights;
struct LightLayerStencilTable;

struct PrePassOutputs
{
    std::vector<RenderItem> leftover; // no pre-pass subshader, in draw order
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* mainLightShadowTexture = nullptr;
    bool hasOwnDepth = false; // the depth texture owns its depth surface

    void Clear();
};

// True when a draws before b.
bool ComparePrePassItems(const RenderItem& a, const RenderItem& b);
void SortPrePassItems(std::vector<RenderItem>& items);

namespace PrePassLoop
{
struct Context
{
    RenderLoop& loop;
    std::vector<RenderItem>& items;
    BatchRenderer batch;
};

void Run(RenderLoop& loop, std::vector<RenderItem>& items, PrePassOutputs& out, const ActiveLights& lights,
         bool linear);
RenderTexture* RenderBasePass(Context& context, RenderTexture& target, const LightLayerStencilTable& layers,
                              std::vector<RenderItem>& leftover, MinMaxAABB& receivers);
// Returns the light buffer (never null unless the pool is out of textures).
RenderTexture* RenderLighting(Context& context, const ActiveLights& lights, RenderTexture& target,
                              RenderTexture* depthTexture, RenderTexture* normals, const Vector4f& shadowFade,
                              const LightLayerStencilTable& layers, const MinMaxAABB& receivers,
                              RenderTexture*& mainLightShadow);
void RenderFinalPass(Context& context, RenderTexture& target, RenderTexture* lightBuffer, bool hdr, bool linear);
} // namespace PrePassLoop

// The shared properties and keyword, made once at start-up.
void InitializePrePassLoop();
// Forgets the depth-normals combine material kept for the run; the render
// loops' stop.
void ForgetPrePassLoopResources();
