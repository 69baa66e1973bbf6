#pragma once
// Full-screen quads that copy or process a texture into a render target,
// and the chain state they share with the image filters: while a filter of
// a chain draws into the chain's final target of the same size as its
// source, it draws with the source's depth buffer.
class GfxDevice;
struct RenderSurfaceBase;
class RenderTexture;
class Texture;
namespace Ruvov
{
class Material;
}

// The running filter chain, saved and restored around each chain.
struct BlitState
{
    bool insideImageFilter = false;
    RenderTexture* currentSource = nullptr;
    RenderTexture* currentFinalTarget = nullptr;
};
BlitState& GetBlitState();

// Copies with the built-in "Hidden/BlitCopy" material into destination
// (null: the back buffer), which becomes the target.
void BlitCopy(RenderTexture* source, RenderTexture* destination);
// Pass -1 draws every pass of the material in turn.
void BlitWithMaterial(RenderTexture* source, RenderTexture* destination, Ruvov::Material& material, int pass,
                      bool setTarget);
// Copies a plain texture with the copy material into the active target,
// V flipped with flipV.
void BlitCopyTextureToActiveTarget(Texture& source, bool flipV);
// The unit quad at z 0.1 in immediate mode, V flipped with flipV.
void DrawBlitQuad(GfxDevice& device, bool flipV, float maxU, float maxV);

// The surfaces a blit into `texture` draws to (created first when needed).
void GetBlitSurfaces(RenderTexture* texture, RenderSurfaceBase*& color, RenderSurfaceBase*& depth);
void SetBlitRenderTarget(RenderTexture* texture, unsigned flags);

// The program-wide state of the filters and blits: made by the engine's
// ordered start-up, and given back there (the copy material goes with it).
void InitializeImageFilters();
void CleanupImageFilters();
// True the first time only: the "can't use image filters" error is reported once.
bool TakeImageFilterErrorReport();
