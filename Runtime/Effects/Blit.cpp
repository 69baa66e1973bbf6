/*
 * Draws a texture over a whole render target as one quad, through a given material or a cached
 * plain copy material. BlitWithMaterial selects the target, binds the source, works out its
 * orientation and used area, and leaves the passes to DrawBlitPasses and DrawBlitQuad. The copy
 * material, blit state and error flag share one globals object, so InitializeImageFilters has to
 * run before the other calls that use them and CleanupImageFilters after.
 */
#include "Runtime/Effects/Blit.h"

#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Shaders/EnginePropertyNames.h"

namespace
{
constexpr int kUsageModeRemapped = 6; // data smaller than the device texture
constexpr float kBlitQuadDepth = 0.1f;

struct ImageFilterGlobals
{
    BlitState blit;
    PPtr<Ruvov::Material> copyMaterial;
    bool errorReported = false;
};
ManagerSlot<ImageFilterGlobals> gImageFilterGlobals; // made by the engine's start-up

ImageFilterGlobals& Globals() { return gImageFilterGlobals.Get(); }

Ruvov::Material* CopyMaterial()
{
    ImageFilterGlobals& globals = Globals();
    // A reference that no longer resolves counts as empty, and the material is made again below.
    if (Ruvov::Material* material = globals.copyMaterial)
        return material;
    Shader* shader = FindShaderInScriptMapper("Hidden/BlitCopy");
    // The failure is not remembered, so a later call finds the shader once the mapper has it.
    if (shader == nullptr)
        return nullptr;
    Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
    globals.copyMaterial = material;
    return material;
}

// Begins a frame on the device for the blit when none is running.
class BlitFrame
{
public:
    // Remembers whether the frame was begun here, so a blit inside a running frame does not end it
    // for its caller.
    explicit BlitFrame(GfxDevice& device) : m_Device(device), m_Began(!device.IsInsideFrame())
    {
        if (m_Began)
            m_Device.BeginFrame();
    }
    ~BlitFrame()
    {
        if (m_Began)
            m_Device.EndFrame();
    }
    // A copy would end the same frame twice.
    BlitFrame(const BlitFrame&) = delete;
    BlitFrame& operator=(const BlitFrame&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Began;
};
// The material's passes (-1: every one) over the full-screen quad.
void DrawBlitPasses(GfxDevice& device, Ruvov::Material& material, int pass, bool flipV, float maxU, float maxV)
{
    DeviceMVPMatricesState savedMatrices(device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, device);
    const int passCount = material.GetPassCount();
    if (pass == -1)
        for (int p = 0; p < passCount; ++p)
        {
            // The pass has to be set before its quad, since the quad is drawn with whatever state
            // is current.
            material.SetPass(p);
            DrawBlitQuad(device, flipV, maxU, maxV);
        }
    else if (pass >= 0 && pass < passCount)
    {
        material.SetPass(pass);
        DrawBlitQuad(device, flipV, maxU, maxV);
    }
    else
        ErrorString("Invalid pass number for Graphics.Blit");
}
} // namespace

void InitializeImageFilters() { gImageFilterGlobals.Create(); }

void CleanupImageFilters()
{
    // Does not require the globals to exist, so cleaning up without or after initialization does
    // nothing.
    ImageFilterGlobals* globals = gImageFilterGlobals.GetIfExists();
    if (globals == nullptr)
        return;
    // The globals hold only a reference, so the material is destroyed explicitly, while that
    // reference can still be read.
    if (Ruvov::Material* material = globals->copyMaterial)
        DestroySingleObject(material);
    gImageFilterGlobals.Destroy();
}

BlitState& GetBlitState() { return Globals().blit; }

// Returns true once in the lifetime of the globals and false afterwards, so a caller can report a
// failure a single time instead of every frame.
bool TakeImageFilterErrorReport()
{
    ImageFilterGlobals& globals = Globals();
    const bool first = !globals.errorReported;
    globals.errorReported = true;
    return first;
}

void GetBlitSurfaces(RenderTexture* texture, RenderSurfaceBase*& color, RenderSurfaceBase*& depth)
{
    if (texture == nullptr)
    {
        GfxDevice& device = *GetGfxDevice();
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return;
    }
    // Surfaces exist only after creation, so a texture used for the first time is created here.
    if (!texture->IsCreated())
        texture->Create();
    color = texture->GetColorSurface();
    depth = texture->GetDepthSurface();
    const BlitState& state = GetBlitState();
    RenderTexture* source = state.currentSource;
    // Inside an image filter the final target borrows the depth surface of the current source, so
    // what is drawn there meets the depth of that source. The sizes have to match, because colour
    // and depth are bound together.
    if (state.insideImageFilter && texture == state.currentFinalTarget && source != nullptr &&
        texture->GetDataWidth() == source->GetDataWidth() && texture->GetDataHeight() == source->GetDataHeight())
    {
        if (!source->IsCreated())
            source->Create();
        depth = source->GetDepthSurface();
    }
}

void SetBlitRenderTarget(RenderTexture* texture, unsigned flags)
{
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GetBlitSurfaces(texture, color, depth);
    RenderTexture::SetActiveSurfaces(1, &color, depth, texture, 0, -1, flags);
    RenderTexture::SetSRGBWriteForTarget(texture);
}

void BlitCopy(RenderTexture* source, RenderTexture* destination)
{
    // Without the copy shader nothing is drawn and the target is left as it was.
    if (Ruvov::Material* material = CopyMaterial())
        BlitWithMaterial(source, destination, *material, -1, true);
}

void BlitWithMaterial(RenderTexture* source, RenderTexture* destination, Ruvov::Material& material, int pass,
                      bool setTarget)
{
    GfxDevice& device = *GetGfxDevice();
    // Begun ahead of the target change and ended on return, so both the target change and the
    // draws fall inside one frame.
    BlitFrame frame(device);
    const RenderTexture* active = RenderTexture::GetActive();
    const bool antiAliased = active != nullptr && active->GetAntiAliasing() > 1;
    // An anti-aliased active target makes the destination be set even when the caller passed false
    // for setTarget.
    if (antiAliased || setTarget)
        SetBlitRenderTarget(destination, antiAliased ? 2u : 0u);

    bool flipV = false;
    float maxU = 1.0f, maxV = 1.0f;
    if (source != nullptr)
    {
        if (material.HasProperty(EnginePropertyNames::kMainTex))
            material.SetTexture(EnginePropertyNames::kMainTex, source);
        // A negative vertical texel size marks a source stored upside down.
        flipV = source->GetTexelSizeY() < 0.0f;
        if (source->GetUsageMode() == kUsageModeRemapped)
        {
            // Only the filled part of the texture is sampled: 100 data columns in a 128-wide
            // texture give 0.78125. The casts matter, as integer division would give 0.
            maxU = float(source->GetDataWidth()) / float(source->GetGLWidth());
            maxV = float(source->GetDataHeight()) / float(source->GetGLHeight());
        }
    }

    DrawBlitPasses(device, material, pass, flipV, maxU, maxV);
}

void BlitCopyTextureToActiveTarget(Texture& source, bool flipV)
{
    Ruvov::Material* material = CopyMaterial();
    GfxDevice* device = GetGfxDevice();
    // Unlike BlitWithMaterial, this neither begins a frame nor sets a target; the caller has done
    // both and also decides the flip.
    if (!material || !device)
        return;
    if (material->HasProperty(EnginePropertyNames::kMainTex))
        material->SetTexture(EnginePropertyNames::kMainTex, &source);
    DrawBlitPasses(*device, *material, -1, flipV, 1.0f, 1.0f);
}

void DrawBlitQuad(GfxDevice& device, bool flipV, float maxU, float maxV)
{
    // Flipping swaps the two V values and leaves U alone: with maxV 0.75 the bottom edge samples
    // 0.75 and the top edge 0.
    const float bottomV = flipV ? maxV : 0.0f;
    const float topV = flipV ? 0.0f : maxV;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Each coordinate is given before its vertex, which picks up the latest one. The corners run
    // bottom left, top left, top right, bottom right.
    device.ImmediateTexCoordAll(0.0f, bottomV, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, kBlitQuadDepth);
    device.ImmediateTexCoordAll(0.0f, topV, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, kBlitQuadDepth);
    device.ImmediateTexCoordAll(maxU, topV, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, kBlitQuadDepth);
    device.ImmediateTexCoordAll(maxU, bottomV, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, kBlitQuadDepth);
    device.ImmediateEnd();
}
