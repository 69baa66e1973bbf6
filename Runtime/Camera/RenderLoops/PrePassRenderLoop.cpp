/*
 * Draws a camera's items with lighting kept apart from materials: normals and stencil marks first,
 * then the lights, then the materials over the lit result. Run sorts the items and calls
 * RenderBasePass, whose normals and depth feed RenderLighting, and RenderFinalPass redraws the
 * same items reading the light buffer. The passes share the target's depth and one layer table, so
 * their order is fixed. Items without a usable sub-shader end up in the leftover list and are
 * skipped by the final pass. Temporary textures are handed to the render loop, while the combine
 * material outlives a run until ForgetPrePassLoopResources.
 */
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"
#include "Runtime/Camera/RenderLoops/PrePassStencil.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/ReplacementRendering.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/PassContext.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cmath>

namespace PrePassDetail
{
constexpr int kPrePassPathSubShader = 3; // the parsed shader's light pre-pass slot
constexpr int kForwardPathSubShader = 2;
constexpr int kARGB32 = 0, kDepthFormat = 1;
constexpr int kPrePassLinearReadWrite = 1;
constexpr int kPrePassPointFilter = 0;
constexpr unsigned kClearColor = 1, kClearAll = 7;
// Compared with the camera's clear flags; a match makes the base pass keep the depth the target
// already holds.
constexpr std::uint32_t kClearNothingFlags = 4;
// The constant spherical harmonic is 1/sqrt(4*pi), about 0.2821, so multiplying a flat colour by
// this gives its coefficient: 0.2 becomes 0.709, and 0.709 * 0.2821 gives 0.2 back.
constexpr float kSqrtFourPi = 3.5449078f;
// StateOf gives every item this same fade, so fade never splits a batch in this path.
constexpr float kPrePassNoLODFade = 0.999f;
constexpr int kHideAndDontSave = 13;

constexpr int kHDRLightPrePassKeyword = kShaderKeywordHDRLightPrepassOn;
// Made by the first RenderDepthNormals call that finds its shader, then reused by later calls.
PPtr<Ruvov::Material> gCombineMaterial;

// Intermediate renderers take no probes; every other renderer is a component renderer.
bool UsesLightProbes(BaseRenderer& renderer)
{
    // The type test must come first: the cast to Renderer is valid only once intermediate
    // renderers are ruled out.
    return renderer.GetRendererType() != kRendererIntermediate && static_cast<Renderer&>(renderer).GetUseLightProbes();
}

int PrePassInstanceID(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

// Null for a missing shader, a shader without parsed data, or an index outside the list. Callers
// pass the -1 of PathSubShader straight in and read null as "cannot be drawn by this path".
const ZudadoDor::SubShader* PrePassSubShaderAt(const Shader* shader, int index)
{
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    if (parsed == nullptr || index < 0 || std::size_t(index) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[std::size_t(index)];
}

// -1 when there is no parsed shader. The path indexes the array directly, so it must be one of the
// path constants above.
int PathSubShader(const Shader* shader, int path)
{
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    return parsed != nullptr ? parsed->pathSubShaders[path] : -1;
}

// An index already chosen for the item wins, and 0 counts as chosen; only a negative one falls
// back to the shader's pre-pass slot.
int ItemSubShader(const RenderItem& item)
{
    return item.subShaderIndex >= 0 ? item.subShaderIndex : PathSubShader(item.shader, kPrePassPathSubShader);
}

// The smaller of the two counts keeps GetPass inside the pass array when they differ.
int PassCountOf(const ZudadoDor::SubShader& sub) { return std::min<int>(sub.passCount, int(sub.GetPassArraySize())); }

// A name the built-in table does not know is skipped silently.
void SetBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    int index = 0;
    if (FindBuiltinVectorParamIndex(name, &index))
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

// Without render settings the ambient is black with zero alpha. Run and the final pass both use
// this, so they agree on the colour space.
ColorRGBAf AmbientFor(bool linear)
{
    const RenderSettings* settings = TryGetRenderSettings();
    const ColorRGBAf ambient = settings != nullptr ? settings->m_AmbientLight : ColorRGBAf{0, 0, 0, 0};
    return linear ? GammaToLinearSpace(ambient) : ambient;
}

Shader* FindPrePassShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// Returns null when the manager has no buffer to give. Point filtering makes a lookup return one
// pixel's own depth or normal instead of a blend across an edge.
RenderTexture* TakeCameraSizedBuffer(int depthFormat, int colorFormat, int flags)
{
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(-1, -1, depthFormat, colorFormat, flags,
                                                                    kPrePassLinearReadWrite, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(kPrePassPointFilter);
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}

// The depth a shadow-range test compares: the item's view distance, also
// minus its bounds' reach along the view axis.
bool InShadowRange(const RenderItem& item, const Matrix4x4f& view, float shadowRange)
{
    if (item.viewDistance <= shadowRange)
        return true;
    const Vector3f& e = item.node->transformInfo.worldAABB.m_Extent;
    // Elements 2, 6 and 10 turn world x, y and z into view depth, so the sum of absolute products
    // is half the box's depth along the view axis. Looking straight along z, an item at distance
    // 52 with a z extent of 3 reaches 49 and is inside a range of 50.
    const float reach = std::abs(view[2]) * e.x + std::abs(view[6]) * e.y + std::abs(view[10]) * e.z;
    return item.viewDistance - reach <= shadowRange;
}

// Adding the two opposite corners is enough to cover the whole axis-aligned box.
void GrowByNode(MinMaxAABB& box, const VisibleRendererRecord& node)
{
    const AABB& bounds = node.transformInfo.worldAABB;
    box.Encapsulate(bounds.m_Center - bounds.m_Extent);
    box.Encapsulate(bounds.m_Center + bounds.m_Extent);
}

// The base pass's batch keys; statically batched renderers of equal state share one batch.
struct BaseBatchState
{
    std::uint32_t transformType = 0;
    const Ruvov::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    float invScale = 0;
    float lodFade = 0;
    // Stands for the renderer's own property values: items in a batch share one set-up, so a
    // different hash has to start a new batch.
    std::uint32_t customPropertiesHash = 0;

    // Materials and shaders are compared by address, floats by absolute difference. The comparison
    // is strict, so a fadeTolerance of 0 would match nothing.
    bool Continues(const BaseBatchState& o, float fadeTolerance) const
    {
        return transformType == o.transformType && material == o.material && shader == o.shader &&
               subShader == o.subShader && std::abs(invScale - o.invScale) < 1e-6f &&
               std::abs(lodFade - o.lodFade) < fadeTolerance && customPropertiesHash == o.customPropertiesHash;
    }
};

BaseBatchState StateOf(const RenderItem& item, int subShader)
{
    const TransformInfo& info = item.node->transformInfo;
    return BaseBatchState{info.transformType, item.material, item.shader, subShader, info.invScale, kPrePassNoLODFade,
                          item.node->renderer->GetCustomPropertiesHash()};
}

// Stenciled passes apply their own stencil state only outside the pre-pass.
struct PassStencilOffScope
{
    // The destructor switches pass stencil on whatever it was before, so these scopes must not be
    // nested: an inner one would end the outer one early.
    PassStencilOffScope() { ZudadoDor::SetPassStencilEnabled(false); }
    ~PassStencilOffScope() { ZudadoDor::SetPassStencilEnabled(true); }
};

// The layer table from the culling masks of every registered light.
void BuildLayerTable(LightLayerStencilTable& table)
{
    const PrePassLightSource* source = GetPrePassLightSource();
    bool any = false;
    const std::uint32_t all = source != nullptr ? source->registeredCullingMask(any) : 0xFFFFFFFFu;
    // The builder gets the layers that the combined mask lacks: 0xFFFFFEFF inverts to 0x00000100,
    // layer 8 alone. Without a light source, or when it leaves the flag false, it gets 0.
    BuildLightLayerStencilTable(table, any ? ~all : 0u);
}

// OpenGL ES 2.0 cannot sample the target's depth: the items' base passes
// are drawn again into a depth texture of their own.
RenderTexture* RenderES2DepthTexture(PrePassLoop::Context& context, GfxDevice& device)
{
    RenderTexture* depth = TakeCameraSizedBuffer(2, kDepthFormat, 0);
    if (depth == nullptr)
        return nullptr;
    RenderTexture::SetActive(depth, 0, -1);
    context.loop.AddTemporaryTexture(depth);
    GraphicsHelper::Clear(kClearAll, ColorRGBAf{0, 0, 0, 0}, 1.0f, 0);
    device.SetViewMatrix(context.loop.GetViewMatrix());
    for (const RenderItem& item : context.items)
    {
        const int subShader = PathSubShader(item.shader, kPrePassPathSubShader);
        const ZudadoDor::SubShader* sub = PrePassSubShaderAt(item.shader, subShader);
        // Items skipped here are the base pass's leftovers; RenderForwardItemsIntoDepth may add
        // them to this texture later.
        if (sub == nullptr)
            continue;
        BaseRenderer& renderer = *item.node->renderer;
        SetupObjectLODFadeAndScale(device, kPrePassNoLODFade, item.node->transformInfo.invScale);
        renderer.ApplyCustomProperties(*item.material, item.shader, subShader);
        for (int p = 0; p < PassCountOf(*sub); ++p)
        {
            if (sub->GetPass(std::size_t(p))->GetLightMode() != kPassPrePassBase)
                continue;
            if (const ChannelAssigns* channels = item.material->SetPassWithShader(p, item.shader, subShader))
            {
                // These draws bypass the batch renderer, so each needs its object matrix set by
                // hand before Render.
                SetupObjectMatrix(device, item.node->transformInfo.worldMatrix,
                                  int(item.node->transformInfo.transformType));
                renderer.Render(item.subsetIndex, *channels);
            }
        }
    }
    return depth;
}

// Forward-drawn items that receive shadows join the depth the lights read.
void RenderForwardItemsIntoDepth(PrePassLoop::Context& context, const ActiveLights& lights,
                                 const std::vector<RenderItem>& leftover, RenderTexture* colorOwner,
                                 RenderTexture& depthOwner)
{
    if (!GetGraphicsCaps().hasNativeDepthTexture || leftover.empty())
        return;
    Camera& camera = context.loop.GetCamera();
    // Either of two needs justifies the extra drawing: the camera wants a depth texture, or the
    // main light casts shadows that forward items must receive.
    const bool depthRequested = (camera.GetDepthTextureMode() & 1) != 0;
    bool mainShadowed = false;
    // With hasMainLight set, the main light is the first entry, and a negative shadowEntry means
    // it has no shadow. The emptiness test guards the access to that entry.
    if (lights.hasMainLight && !lights.lights.empty() && lights.lights[0].shadowEntry >= 0)
        if (const PrePassLightSource* source = GetPrePassLightSource())
        {
            PrePassLight main;
            mainShadowed = source->describe(lights.lights[0], main) && main.type == 1 && main.shadowType != 0;
        }
    if (!depthRequested && !mainShadowed)
        return;
    Shader* depthShader = FindPrePassShader("Hidden/Camera-DepthTexture");
    if (depthShader == nullptr || !depthShader->IsSupported())
        return;
    std::vector<RenderItem> receivers;
    const std::vector<RenderItem>* drawn = &leftover;
    // A requested depth texture must hold every leftover item. For shadows alone, only receivers
    // with a forward sub-shader are drawn, which saves the rest.
    if (!depthRequested)
    {
        receivers.reserve(leftover.size() / 4);
        for (const RenderItem& item : leftover)
            if (item.node->renderer->GetReceiveShadows() && PathSubShader(item.shader, kForwardPathSubShader) >= 0)
                receivers.push_back(item);
        if (receivers.empty())
            return;
        drawn = &receivers;
    }
    RenderSurfaceBase* color = colorOwner != nullptr ? colorOwner->GetColorSurface() : nullptr;
    // Nothing is cleared here: the new depths have to join those the base passes already left in
    // this surface.
    RenderTexture::SetActiveSurfaces(1, &color, depthOwner.GetDepthSurface(), &depthOwner, 0, -1, 0);
    RenderItemsWithShader(*drawn, *depthShader, "RenderType");
}

// The combined depth and normals, when the camera asks for them.
RenderTexture* RenderDepthNormals(PrePassLoop::Context& context, RenderTexture& target)
{
    // Null on first use and after ForgetPrePassLoopResources, which leads to creation below. A
    // missing shader gives up before any buffer is taken.
    Ruvov::Material* combine = gCombineMaterial;
    if (combine == nullptr)
    {
        Shader* shader = FindPrePassShader("Hidden/Internal-CombineDepthNormals");
        if (shader == nullptr)
            return nullptr;
        combine = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
        gCombineMaterial = combine;
        if (combine == nullptr)
            return nullptr;
    }
    RenderTexture* texture = TakeCameraSizedBuffer(0, kARGB32, 0);
    if (texture == nullptr)
        return nullptr;
    GfxDevice& device = *GetGfxDevice();
    RenderTexture::SetActive(texture, 0, -1);
    // If the combine pass cannot be set, the texture keeps this colour all over and is still
    // published to shaders.
    GraphicsHelper::Clear(kClearColor, ColorRGBAf{0.5f, 0.5f, 1.0f, 1.0f}, 1.0f, 0);
    {
        DeviceMVPMatricesState saved(device);
        // The projection makes 0 to 1 span the screen, and the quad's depth of 0.1 lies between
        // its planes at -1 and 100. The enclosing scope restores the previous matrices, so it must
        // end before other drawing.
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, device);
        if (combine->SetPass(0) != nullptr)
        {
            device.ImmediateBegin(kPrimitiveQuads);
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& corner : corners)
            {
                device.ImmediateTexCoord(0, corner[0], corner[1], 0);
                device.ImmediateVertex(corner[0], corner[1], 0.1f);
            }
            device.ImmediateEnd();
        }
    }
    context.loop.AddTemporaryTexture(texture);
    ZudadoDor::GetGlobalPropertySheet()->SetTexture(FastPropertyName("_CameraDepthNormalsTexture"), texture);
    // Later drawing expects the camera's target to be active, so it is bound again after the quad.
    RenderTexture::SetActive(&target, 0, -1);
    return texture;
}
} // namespace PrePassDetail

// Only forgets the texture pointers; nothing is released here.
void PrePassOutputs::Clear()
{
    leftover.clear();
    depthTexture = nullptr;
    depthNormalsTexture = nullptr;
    mainLightShadowTexture = nullptr;
    hasOwnDepth = false;
}

// The first key that differs decides. Lightmap, batch key and material come before depth because a
// change in them breaks a batch, so depth only orders items that agree on all of these.
bool ComparePrePassItems(const RenderItem& a, const RenderItem& b)
{
    if (SortingLayerOf(a) != SortingLayerOf(b))
        return SortingLayerOf(a) < SortingLayerOf(b);
    if (SortingOrderOf(a) != SortingOrderOf(b))
        return SortingOrderOf(a) < SortingOrderOf(b);
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    // Descending, so items with key 0, which are not statically batched, come after those with a
    // positive key.
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey;
    if (a.material != b.material)
    {
        // Instance ids rather than addresses give the order, with a null material counting as 0.
        // Equal ids fall through to depth.
        const int ia = PrePassDetail::PrePassInstanceID(a.material), ib = PrePassDetail::PrePassInstanceID(b.material);
        if (ia != ib)
            return ia < ib;
    }
    if (a.sortDepth != b.sortDepth)
        return a.sortDepth > b.sortDepth;
    // Items equal in every key compare false both ways, as std::sort requires, and may end up in
    // either order.
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

void SortPrePassItems(std::vector<RenderItem>& items)
{
    // The standard sort is the introspective sort the order asks for.
    std::sort(items.begin(), items.end(), &ComparePrePassItems);
}

// Empties the reference, so the next RenderDepthNormals call makes a new material.
void ForgetPrePassLoopResources() { PrePassDetail::gCombineMaterial = PPtr<Ruvov::Material>(); }

void InitializePrePassLoop()
{
    ShaderKeywords::Create("HDR_LIGHT_PREPASS_ON");
    // The temporaries are discarded at once: constructing them is what registers the names before
    // the first frame needs them.
    for (const char* name : {"_LightPos", "_LightDir", "_LightColor", "_LightTexture0", "_LightBuffer", "_LightAsQuad",
                             "_ShadowMapTexture"})
        FastPropertyName{name};
}

// Fills the normals buffer and the stencil together. Items without a sub-shader go to leftover,
// and receivers grows by the bounds of shadow-receiving items within range. Returns null, with
// both untouched, when no normals buffer is to be had.
RenderTexture* PrePassLoop::RenderBasePass(Context& context, RenderTexture& target,
                                           const LightLayerStencilTable& layers, std::vector<RenderItem>& leftover,
                                           MinMaxAABB& receivers)
{
    using namespace PrePassDetail;
    GfxDevice& device = *GetGfxDevice();
    device.SetNormalizationBackface(0, false);
    // A fragment that passes the depth test replaces the masked stencil bits with its item's
    // reference, so each pixel ends up with the bits of the surface seen there. One state object
    // serves all items, since the reference is given separately when it is set.
    StencilStateDesc stencilDesc;
    stencilDesc.enabled = 1;
    stencilDesc.readMask = 0xFF;
    stencilDesc.writeMask = kPrePassBaseWriteMask;
    stencilDesc.frontComp = stencilDesc.backComp = 8;  // always
    stencilDesc.frontPass = stencilDesc.backPass = 2;  // replace
    const DeviceStencilState* stencil = device.CreateStencilState(stencilDesc);

    RenderTexture* normals = TakeCameraSizedBuffer(0, kARGB32, 0);
    if (normals == nullptr)
        return nullptr;
    Camera& camera = context.loop.GetCamera();
    const bool keepDepth = camera.GetClearFlags() == kClearNothingFlags;
    RenderSurfaceBase* color = normals->GetColorSurface();
    // The normals are drawn against the target's own depth surface, so the depth and stencil
    // written here are still there for the lights and the final pass.
    RenderTexture::SetActiveSurfaces(1, &color, target.GetDepthSurface(), normals, 0, -1, keepDepth ? 4u : 12u);
    context.loop.AddTemporaryTexture(normals);
    // A camera that clears nothing keeps the depth drawn before it, but the normals buffer is
    // temporary and needs its colour cleared in either case.
    GraphicsHelper::Clear(keepDepth ? kClearColor : kClearAll, ColorRGBAf{0, 0, 0, 0}, 1.0f, 0);
    device.SetViewMatrix(context.loop.GetViewMatrix());

    const LightmapSettings* lightmaps = TryGetLightmapSettings();
    const PrePassLightSource* source = GetPrePassLightSource();
    // Missing lightmap settings count as "not dual", so probes then act as lightmaps whenever the
    // source has some.
    const bool probesAsLightmaps = source != nullptr && source->hasLightProbes() &&
                                   (lightmaps == nullptr || lightmaps->GetLightmapsMode() != kDualLightmapsMode);
    const VisibleSet* visible = context.loop.GetVisibleSet();
    // Without shadow info the range is 0, and only items whose bounds reach the camera's plane can
    // pass the range test.
    const float shadowRange = visible != nullptr && visible->hasShadowInfo ? visible->shadowInfo.shadowRange : 0.0f;
    const Matrix4x4f& view = context.loop.GetViewMatrix();
    leftover.reserve(context.items.size() / 16);

    BaseBatchState current;
    int batchCount = 0;
    bool haveState = false;
    // Neither a pass index nor a stencil reference is ever -1, so the first draw sets its state.
    int lastPass = -1, lastReference = -1;
    const ChannelAssigns* channels = nullptr;
    for (const RenderItem& item : context.items)
    {
        BaseRenderer& renderer = *item.node->renderer;
        const int subShader = ItemSubShader(item);
        const bool inRange = InShadowRange(item, view, shadowRange);
        const bool receives = inRange && renderer.GetReceiveShadows();
        const ZudadoDor::SubShader* sub = PrePassSubShaderAt(item.shader, subShader);
        if (sub == nullptr)
        {
            // Shadows also fall on items drawn forward, so their bounds count even though this
            // pass does not draw them.
            if (receives)
                GrowByNode(receivers, *item.node);
            leftover.push_back(item);
            continue;
        }
        const BaseBatchState state = StateOf(item, subShader);
        if (item.staticBatchKey != 0 && haveState && state.Continues(current, 0.0625f))
            ++batchCount;
        else
        {
            // Queued draws use the device state current at the flush, so they must go out before
            // the scale and properties below change.
            context.batch.Flush();
            current = state;
            haveState = true;
            batchCount = 0;
            // Forces the next base pass to be set up afresh, even if it has the same index as the
            // last one.
            lastPass = -1;
        }
        SetupObjectLODFadeAndScale(device, state.lodFade, state.invScale);
        renderer.ApplyCustomProperties(*item.material, item.shader, subShader);

        PrePassStencilInput input;
        input.subShaderHasPasses = PassCountOf(*sub) > 0;
        input.lightmapped = renderer.IsLightmapped();
        input.probesCountAsLightmaps = probesAsLightmaps;
        input.intermediateRenderer = renderer.GetRendererType() == kRendererIntermediate;
        input.useLightProbes = UsesLightProbes(renderer);
        input.inShadowRange = inRange;
        const int base = PrePassBaseStencil(input);
        // Items of equal state on different layers can get different references here, which splits
        // their batch below.
        const int reference = base | LayerStencilBits(layers, renderer.GetLayer());
        for (int p = 0; p < PassCountOf(*sub); ++p)
        {
            if (sub->GetPass(std::size_t(p))->GetLightMode() != kPassPrePassBase)
                continue;
            // For static items A, B and C of equal state with one base pass, A has count 0 and a
            // new pass, so it flushes and binds. B has count 1 and binds again without a flush. C
            // has count 2 and goes straight into the batch. A sub-shader with two base passes
            // changes pass on every draw and so flushes each time.
            if (p != lastPass || reference != lastReference)
            {
                context.batch.Flush();
                batchCount = 0;
                device.SetStencilState(stencil, reference);
                channels = item.material->SetPassWithShader(p, item.shader, subShader);
            }
            else if (batchCount <= 1)
            {
                device.SetStencilState(stencil, reference);
                channels = item.material->SetPassWithShader(p, item.shader, subShader);
            }
            // Growing again for a second base pass changes nothing, while an item with no base
            // pass at all is left out of the receivers.
            if (receives)
                GrowByNode(receivers, *item.node);
            if (channels != nullptr)
                context.batch.Add(&renderer, item.subsetIndex, channels, item.node->transformInfo.worldMatrix,
                                  int(item.node->transformInfo.transformType));
            lastPass = p;
            lastReference = reference;
        }
    }
    // The last batch must go out here, before the caller changes targets or stencil state.
    context.batch.Flush();
    return normals;
}

void PrePassLoop::RenderFinalPass(Context& context, RenderTexture& target, RenderTexture* lightBuffer, bool hdr,
                                  bool linear)
{
    using namespace PrePassDetail;
    GfxDevice& device = *GetGfxDevice();
    device.SetNormalizationBackface(0, false);
    RenderTexture::SetActive(&target, 0, -1);
    // Only a non-HDR target in linear space that stores sRGB needs the hardware conversion. It is
    // switched off again at the end so that it does not leak into later drawing.
    device.SetSRGBWrite(!hdr && linear && target.GetSRGBReadWrite());
    context.loop.GetCamera().Clear(true);

    ZudadoDor::PropertySheet* globals = ZudadoDor::GetGlobalPropertySheet();
    const FastPropertyName lightBufferName("_LightBuffer");
    // With no light buffer, a constant texture stands for "no light". The two encodings have
    // opposite empty values: black for HDR, white otherwise.
    if (lightBuffer != nullptr)
        lightBuffer->SetGlobalShaderProperty(lightBufferName);
    else if (Texture2D* unlit = hdr ? GetBuiltinBlackTexture() : GetBuiltinWhiteTexture())
        globals->SetTextureWithScaleOffset(lightBufferName, unlit, 1, 1, 0, 0);
    // The keyword set is global, so it is written in both cases; otherwise the choice of a camera
    // drawn earlier would remain.
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    if (hdr)
        keywords.Enable(kHDRLightPrePassKeyword);
    else
        keywords.Disable(kHDRLightPrePassKeyword);

    const PrePassLightSource* source = GetPrePassLightSource();
    const ForwardLighting* lighting = GetForwardLighting();
    const bool probes = source != nullptr && source->hasLightProbes();
    const ColorRGBAf ambient = AmbientFor(linear);
    const LightmapSettings* lightmaps = TryGetLightmapSettings();

    BaseBatchState current;
    bool haveState = false;
    int batchCount = 0;
    int lastPass = -1;
    int lastLightmap = -1;
    Vector4f lastST;
    const ChannelAssigns* channels = nullptr;
    for (const RenderItem& item : context.items)
    {
        BaseRenderer& renderer = *item.node->renderer;
        const int subShader = ItemSubShader(item);
        const ZudadoDor::SubShader* sub = PrePassSubShaderAt(item.shader, subShader);
        if (sub == nullptr)
            continue;
        const bool staticBatched = item.staticBatchKey != 0;
        // Static items share the identity scale and offset, so the comparison with the last value
        // never splits them.
        const Vector4f lightmapST = staticBatched ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        const BaseBatchState state = StateOf(item, subShader);
        // Lightmaps are bound only when a pass is set up, so items with different lightmap indices
        // must not share a batch.
        if (staticBatched && haveState && state.Continues(current, 1e-6f) && lastLightmap == item.lightmapIndex &&
            lastST == lightmapST)
            ++batchCount;
        else
        {
            context.batch.Flush();
            current = state;
            haveState = true;
            batchCount = 0;
            lastPass = -1;
        }
        lastLightmap = item.lightmapIndex;
        lastST = lightmapST;
        SetupObjectLODFadeAndScale(device, state.lodFade, state.invScale);
        renderer.ApplyCustomProperties(*item.material, item.shader, subShader);
        for (int p = 0; p < PassCountOf(*sub); ++p)
        {
            if (sub->GetPass(std::size_t(p))->GetLightMode() != kPassPrePassFinal)
                continue;
            // As in the base pass, the first two items of a batch set everything up. From the
            // third on, count 2 or more, lightmaps, probe lighting and channels stay as the second
            // item left them.
            if (p != lastPass || batchCount < 2)
            {
                if (p != lastPass)
                {
                    context.batch.Flush();
                    batchCount = 0;
                }
                // Indices from 254 up do not name a lightmap and are passed as -1: 253 is kept,
                // 255 becomes -1.
                SetupLightmaps(lightmaps, item.lightmapIndex < 254 ? item.lightmapIndex : -1, lightmapST, false);
                // Starts at zero, so an item without probes is lit by the ambient terms alone. The
                // first three values are the constant red, green and blue terms, hence the ambient
                // is added only there.
                float sh[kSHCoefficientFloats] = {};
                if (probes && UsesLightProbes(renderer))
                    source->sampleLightProbes(renderer, item.node->transformInfo.worldAABB.m_Center, sh);
                sh[0] += ambient.r * kSqrtFourPi;
                sh[1] += ambient.g * kSqrtFourPi;
                sh[2] += ambient.b * kSqrtFourPi;
                if (lighting != nullptr)
                    lighting->setSHParams(device, sh);
                channels = item.material->SetPassWithShader(p, item.shader, subShader);
            }
            if (channels != nullptr)
                context.batch.Add(&renderer, item.subsetIndex, channels, item.node->transformInfo.worldMatrix,
                                  int(item.node->transformInfo.transformType));
            lastPass = p;
        }
    }
    context.batch.Flush();
    device.SetSRGBWrite(false);
}

void PrePassLoop::Run(RenderLoop& loop, std::vector<RenderItem>& items, PrePassOutputs& out,
                      const ActiveLights& lights, bool linear)
{
    using namespace PrePassDetail;
    out.Clear();
    GfxDevice* devicePtr = GetGfxDevice();
    Camera& camera = loop.GetCamera();
    RenderTexture* target = camera.GetCurrentTargetTexture();
    if (devicePtr == nullptr || target == nullptr)
    {
        // The camera set-up always gives this path a target; without one the items go forward.
        out.leftover = items;
        return;
    }
    GfxDevice& device = *devicePtr;
    Context context{loop, items, BatchRenderer()};
    // Both geometry passes depend on this order, because only neighbouring items can share a
    // batch.
    SortPrePassItems(items);

    Vector4f shadowFade, fadeCentre;
    ComputeShadowFadeParams(camera, 1.0f, shadowFade, fadeCentre);
    SetBuiltinVector(device, "ruvov_LightmapFade", shadowFade);
    SetBuiltinVector(device, "ruvov_ShadowFadeCenterAndType", fadeCentre);
    const ColorRGBAf ambient = AmbientFor(linear);
    SetBuiltinVector(device, "ruvov_Ambient", Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));

    // The base pass takes the target's depth surface, so the target has to exist before it.
    if (!target->IsCreated())
        target->Create();
    // The base pass writes this table's layer bits and the lighting receives the same table, so
    // both must use this one copy.
    LightLayerStencilTable layers;
    BuildLayerTable(layers);

    RenderTexture* lightBuffer = nullptr;
    {
        // Ends before the final pass, so that materials apply their own stencil state again there.
        PassStencilOffScope stencilOff;
        MinMaxAABB receivers;
        RenderTexture* normals = RenderBasePass(context, *target, layers, out.leftover, receivers);
        // Stays the normals buffer, with hasOwnDepth false, unless a separate depth texture
        // replaces it below.
        out.depthTexture = normals;

        RenderTexture* lightingDepth = target;
        const int renderer = device.GetRenderer();
        RenderTexture* es2Depth = nullptr;
        // Or-ing with 2 lets one comparison match two renderer ids that differ only in that bit.
        if ((renderer | 2) == kGfxRendererOpenGLES20Alt)
        {
            es2Depth = RenderES2DepthTexture(context, device);
            // If no such texture could be taken, lighting goes on with the target as its depth.
            if (es2Depth != nullptr)
            {
                out.depthTexture = lightingDepth = es2Depth;
                out.hasOwnDepth = true;
            }
        }
        // Colour and depth surfaces must come from a matching pair: the separate depth texture for
        // both, or the normals buffer with the target's depth.
        RenderForwardItemsIntoDepth(context, lights, out.leftover, es2Depth != nullptr ? es2Depth : normals,
                                    es2Depth != nullptr ? *es2Depth : *target);
        // The depth is copied after the forward items joined it, so the copy contains them too.
        // Lights then read the copy rather than the target they are drawn against; without a
        // buffer for it they read the target.
        if (renderer == kGfxRendererOpenGLES30)
            if (RenderTexture* resolved = TakeCameraSizedBuffer(target->GetDepthFormat(), kDepthFormat, 4))
            {
                loop.AddTemporaryTexture(resolved);
                device.ResolveDepthIntoTexture(resolved->GetColorSurface(), resolved->GetDepthSurface());
                out.depthTexture = lightingDepth = resolved;
                out.hasOwnDepth = true;
            }
        lightBuffer = RenderLighting(context, lights, *target, lightingDepth, normals, shadowFade, layers, receivers,
                                     out.mainLightShadowTexture);
    }
    RenderFinalPass(context, *target, lightBuffer, camera.IsUsingHDR(), linear);
    if (lightBuffer != nullptr)
        loop.AddTemporaryTexture(lightBuffer);
    // Runs after the final pass, because it binds another target and only puts the camera's back
    // at its end.
    if ((camera.GetDepthTextureMode() & 2) != 0)
        out.depthNormalsTexture = RenderDepthNormals(context, *target);
    // Gives the code that runs next the camera's view, whatever the stages above loaded.
    device.SetViewMatrix(loop.GetViewMatrix());
    device.SetNormalizationBackface(0, false);
}
