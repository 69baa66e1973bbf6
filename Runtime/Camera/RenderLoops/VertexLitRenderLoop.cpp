/*
 * Draws visible items using the shader passes meant for vertex lighting. VertexLitLoop::Run
 * expands the items into (item, pass) entries, sorts them, builds the items' vertex light blocks,
 * then walks the entries and hands the draws to a BatchRenderer. Lightmaps, lights and the shader
 * pass are set again when the batch state changes, not for every entry. Entries refer to items by
 * index and light blocks are found by offset into one buffer, so neither the item list nor that
 * buffer may change while the entries are drawn.
 */
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cmath>

namespace VertexLitDetail
{
// RGBM lightmaps need a capability no device here reports.
constexpr bool kPrefersRGBM = false;
// All entries get this same fade, so LOD fading does not split batches in this loop.
constexpr float kVertexLitNoLODFade = 0.999f;

// The low eight bits of the key hold the pass index, which limits it to 255; the flag bits have to
// lie above them.
std::uint32_t PassIndex(const VertexLitPassEntry& entry) { return entry.key & 0xFFu; }
bool FirstPass(const VertexLitPassEntry& entry) { return (entry.key & kVertexLitFirstPassBit) != 0; }
int InstanceID(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }
// Three-way compare built on < alone: (2, 5) gives -1, (5, 2) gives 1 and equal values give 0.
// Zero is false, so the comparators fall through to their next key.
template <class T> int VertexLitOrder(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Returns null for a missing shader, an unparsed one or an index out of range, including the -1
// that ChooseVertexLitSubShader returns when it has no parsed shader to look in.
const ZudadoDor::SubShader* SubShaderAt(const Shader* shader, int index)
{
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    if (parsed == nullptr || index < 0 || std::size_t(index) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[std::size_t(index)];
}

int ChooseVertexLitSubShader(const RenderItem& item, bool lightmapped)
{
    // A subshader already chosen for the item wins; otherwise the parsed shader's stored choice is
    // used, slot 1 for lightmapped items and slot 0 for the others.
    if (item.subShaderIndex >= 0)
        return item.subShaderIndex;
    const ZudadoDor::ParsedShader* parsed = item.shader != nullptr ? item.shader->GetParsedShader() : nullptr;
    return parsed != nullptr ? parsed->pathSubShaders[lightmapped ? 1 : 0] : -1;
}

// The leading keys of both comparators. The queue ranks below layer and order, so across a sorted
// list it can go down again when the layer or order rises.
int VertexLitLayerOrderQueue(const RenderItem& a, const RenderItem& b)
{
    if (int c = VertexLitOrder(SortingLayerOf(a), SortingLayerOf(b)))
        return c;
    if (int c = VertexLitOrder(SortingOrderOf(a), SortingOrderOf(b)))
        return c;
    return VertexLitOrder(a.queue, b.queue);
}

// Lightmap, static batch key (ascending), material slot for unbatched
// items, material, pass.
int CompareState(const RenderItem& a, const VertexLitPassEntry& ea, const RenderItem& b, const VertexLitPassEntry& eb)
{
    if (int c = VertexLitOrder(a.lightmapIndex, b.lightmapIndex))
        return c;
    if (int c = VertexLitOrder(a.staticBatchKey, b.staticBatchKey))
        return c;
    // The keys are equal at this point, so either both items are unbatched or neither is.
    if (a.staticBatchKey == 0 && b.staticBatchKey == 0)
        if (int c = VertexLitOrder(a.materialIndex, b.materialIndex))
            return c;
    // Instance IDs rather than pointers keep the order independent of memory addresses; a null
    // material counts as 0.
    if (int c = VertexLitOrder(InstanceID(a.material), InstanceID(b.material)))
        return c;
    return VertexLitOrder(PassIndex(ea), PassIndex(eb));
}

// Negative when ea alone is an item's first rendered pass, so first passes come ahead of later
// ones.
int CompareFirstPass(const VertexLitPassEntry& ea, const VertexLitPassEntry& eb)
{
    return FirstPass(ea) == FirstPass(eb) ? 0 : (FirstPass(ea) ? -1 : 1);
}

bool SameLights(const ForwardLightsBlock* a, const ForwardLightsBlock* b)
{
    // A missing block equals another missing block but not a block with zero lights. Existing
    // blocks are compared by content, since items have their own blocks and could not share a
    // batch if addresses had to match.
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->numVertexLights == b->numVertexLights &&
           std::equal(a->GetLights(), a->GetLights() + a->numVertexLights, b->GetLights());
}

// What two entries must have in common to share a batch. The lights pointer is borrowed from Run's
// light buffer and is valid while that buffer neither grows nor goes away.
struct VertexLitBatchState
{
    int rendererType = -1;
    std::uint32_t transformType = 0;
    float invScale = 0;
    float lodFade = 0;
    const Ruvov::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    std::uint32_t pass = 0;
    const ForwardLightsBlock* lights = nullptr;
    int lightmapIndex = 255;
    Vector4f lightmapST;
    std::uint32_t customPropertiesHash = 0;

    // Fades may differ by up to 0.0625: 0.50 matches 0.55 but not 0.60. Run compares against the
    // state that was last set up, not against the previous entry, so small differences cannot add
    // up along a batch.
    bool operator==(const VertexLitBatchState& o) const
    {
        return rendererType == o.rendererType && transformType == o.transformType &&
               std::abs(invScale - o.invScale) <= 1e-6f && std::abs(lodFade - o.lodFade) <= 0.0625f &&
               material == o.material && shader == o.shader && subShader == o.subShader && pass == o.pass &&
               SameLights(lights, o.lights) && lightmapIndex == o.lightmapIndex && lightmapST == o.lightmapST &&
               customPropertiesHash == o.customPropertiesHash;
    }
};

// Without quality settings this is false, and passes that require soft vegetation are dropped.
bool SoftVegetationOn()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation;
}

// The item's vertex light block, or kNoLightBlock outside the set's light lists.
std::size_t BuildVertexLights(const ForwardLighting* lighting, ForwardLightsBytes& bytes,
                              const VisibleSet* visible, const RenderItem& item)
{
    if (lighting == nullptr || visible == nullptr)
        return kNoLightBlock;
    // The node's position in the set's renderer array serves as the renderer index for the light
    // lists.
    const std::ptrdiff_t index = item.node - visible->visibleRenderers.data();
    // The offset table must also hold index + 1. With three offsets, renderers 0 and 1 can have a
    // block and renderer 2 cannot.
    if (index < 0 || std::size_t(index) >= visible->visibleRenderers.size() ||
        std::size_t(index) + 1 >= visible->lightOffsets.size())
        return kNoLightBlock;
    ForwardLightsOptions options;
    options.vertexLit = true;
    options.noAddLights = true;
    return lighting->buildBlock(bytes, *visible, int(index), options);
}
} // namespace VertexLitDetail

// A valid index is not enough: a slot whose texture is missing counts as not lightmapped, so such
// an item uses its plain Vertex pass.
bool IsVertexLitLightmapped(const LightmapSettings* settings, int lightmapIndex)
{
    if (settings == nullptr || lightmapIndex < 0 || std::size_t(lightmapIndex) >= settings->GetLightmaps().size())
        return false;
    return static_cast<Texture2D*>(settings->GetLightmaps()[std::size_t(lightmapIndex)].m_Lightmap) != nullptr;
}

// For any state exactly one of Vertex, VertexLM and VertexLMRGBM is accepted, next to Always. The
// RGBM preference has no effect on items without a lightmap.
bool VertexLitRendersPass(int lightMode, bool lightmapped, bool preferRGBM)
{
    switch (lightMode)
    {
    case kPassAlways:
        return true;
    case kPassVertex:
        return !lightmapped;
    case kPassVertexLM:
        return lightmapped && !preferRGBM;
    case kPassVertexLMRGBM:
        return lightmapped && preferRGBM;
    default:
        return false;
    }
}

void BuildVertexLitPassEntries(const std::vector<RenderItem>& items, std::vector<VertexLitPassEntry>& entries,
                               std::vector<int>& subShaders)
{
    using namespace VertexLitDetail;
    // Both outputs are replaced, not appended to. Afterwards subShaders has one element per item,
    // while entries has none, one or several.
    entries.clear();
    subShaders.clear();
    const bool softVegetation = SoftVegetationOn();
    const LightmapSettings* lightmaps = TryGetLightmapSettings();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const RenderItem& item = items[i];
        // Indices from 254 up are taken as no lightmap and passed on as -1, which the lookup
        // rejects.
        const bool lightmapped = IsVertexLitLightmapped(lightmaps, item.lightmapIndex < 254 ? item.lightmapIndex : -1);
        const int subShader = ChooseVertexLitSubShader(item, lightmapped);
        // Stored before the early exit below, so that subShaders stays indexed by item even when
        // an item yields no entries.
        subShaders.push_back(subShader);
        const ZudadoDor::SubShader* sub = SubShaderAt(item.shader, subShader);
        if (sub == nullptr)
            continue;
        // The counting loop and the emitting loop share this test, so the multi-pass bit agrees
        // with the entries really added.
        auto rendered = [&](const ZudadoDor::Pass& pass) {
            return (softVegetation || !pass.RequiresSoftVegetation()) &&
                   VertexLitRendersPass(pass.GetLightMode(), lightmapped, kPrefersRGBM);
        };
        // Bounded by both the stored count and the array size, so that GetPass is not asked for an
        // index past either.
        const int passCount = std::min<int>(sub->passCount, int(sub->GetPassArraySize()));
        int count = 0;
        // Counting stops at two, since the key records just whether there is more than one
        // rendered pass.
        for (int p = 0; p < passCount && count < 2; ++p)
            count += rendered(*sub->GetPass(std::size_t(p))) ? 1 : 0;
        bool first = true;
        for (int p = 0; p < passCount; ++p)
        {
            if (!rendered(*sub->GetPass(std::size_t(p))))
                continue;
            // With passes ForwardBase, Vertex, Always on a plain item, pass 1 gets the first and
            // multi-pass bits and pass 2 the multi-pass bit alone. "First" means the first
            // rendered pass, not index 0.
            std::uint32_t key = std::uint32_t(p);
            key |= first ? kVertexLitFirstPassBit : 0u;
            key |= count >= 2 ? kVertexLitMultiPassBit : 0u;
            entries.push_back({std::uint32_t(i), key});
            first = false;
        }
    }
}

// State ranks above depth, which puts entries of equal state side by side where Run can batch
// them. Depth decides among equal states.
bool VertexLitOpaqueBefore(const RenderItem& a, const VertexLitPassEntry& ea, const RenderItem& b,
                           const VertexLitPassEntry& eb)
{
    using namespace VertexLitDetail;
    if (int c = VertexLitLayerOrderQueue(a, b))
        return c < 0;
    if (int c = CompareFirstPass(ea, eb))
        return c < 0;
    if (int c = CompareState(a, ea, b, eb))
        return c < 0;
    // The swapped arguments sort larger depths first, so -1 (near) comes before -9 (far).
    if (int c = VertexLitOrder(b.sortDepth, a.sortDepth))
        return c < 0;
    if (int c = VertexLitOrder(b.distanceSortingOrder, a.distanceSortingOrder))
        return c < 0;
    // std::sort is not stable, so the item index settles remaining ties. Two entries of one item
    // already differ in pass index.
    return ea.itemIndex < eb.itemIndex;
}

// Depth ranks above state because blending needs far items drawn first: -9 comes before -1.
// Batches then form just where neighbours in depth happen to share a state.
bool VertexLitTransparentBefore(const RenderItem& a, const VertexLitPassEntry& ea, const RenderItem& b,
                                const VertexLitPassEntry& eb)
{
    using namespace VertexLitDetail;
    if (int c = VertexLitLayerOrderQueue(a, b))
        return c < 0;
    if (int c = VertexLitOrder(a.sortDepth, b.sortDepth))
        return c < 0;
    if (int c = VertexLitOrder(a.distanceSortingOrder, b.distanceSortingOrder))
        return c < 0;
    if (int c = CompareFirstPass(ea, eb))
        return c < 0;
    if (int c = CompareState(a, ea, b, eb))
        return c < 0;
    return ea.itemIndex < eb.itemIndex;
}

// Reorders the entries and leaves the items alone; items must be the list the entries were built
// from, as the indices point into it.
void SortVertexLitPasses(const std::vector<RenderItem>& items, std::vector<VertexLitPassEntry>& entries, bool opaque)
{
    auto before = opaque ? &VertexLitOpaqueBefore : &VertexLitTransparentBefore;
    std::sort(entries.begin(), entries.end(), [&](const VertexLitPassEntry& a, const VertexLitPassEntry& b) {
        return before(items[a.itemIndex], a, items[b.itemIndex], b);
    });
}

// Without a device nothing happens, not even the queue callbacks. With an empty item list the
// begin step, the closing callbacks and the final device state still run.
void VertexLitLoop::Run(RenderLoop& loop, std::vector<RenderItem>& items, bool opaque, bool linear, bool clearFirst)
{
    using namespace VertexLitDetail;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    std::vector<VertexLitPassEntry> entries;
    entries.reserve(items.size());
    std::vector<int> subShaders;
    subShaders.reserve(items.size());
    BuildVertexLitPassEntries(items, entries, subShaders);
    SortVertexLitPasses(items, entries, opaque);

    const ForwardLighting* lighting = GetForwardLighting();
    ForwardLightsBytes lightBytes;
    lightBytes.reserve(items.size() * 16);
    std::vector<std::size_t> lightOffsets(items.size(), kNoLightBlock);
    // All blocks are built before drawing starts, because growing the buffer can move it and would
    // invalidate the pointers the draw loop takes. Items without a subshader keep kNoLightBlock.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (subShaders[i] >= 0)
            lightOffsets[i] = BuildVertexLights(lighting, lightBytes, loop.GetVisibleSet(), items[i]);

    const LightmapSettings* lightmaps = TryGetLightmapSettings();
    const RenderSettings* settings = TryGetRenderSettings();
    loop.BeginDrawing(*device, linear, clearFirst);

    BatchRenderer batch;
    int currentQueue = loop.GetQueueStart();
    VertexLitBatchState previous;
    bool havePrevious = false;
    const ChannelAssigns* stateChannels = nullptr;
    for (const VertexLitPassEntry& entry : entries)
    {
        const RenderItem& item = items[entry.itemIndex];
        VisibleRendererRecord& node = *item.node;
        BaseRenderer& renderer = *node.renderer;
        // Pending draws go out before the callbacks of a higher queue. The state is then treated
        // as unknown, since callbacks may have changed the device. A lower queue, possible after a
        // change of layer, does not trigger them again.
        if (item.queue > currentQueue)
        {
            batch.Flush();
            loop.InvokeQueueCallbacks(item.queue, false);
            currentQueue = item.queue;
            havePrevious = false;
        }
        const bool staticBatched = item.staticBatchKey != 0;
        VertexLitBatchState state;
        state.rendererType = int(renderer.GetRendererType());
        state.transformType = node.transformInfo.transformType;
        state.invScale = node.transformInfo.invScale;
        state.lodFade = kVertexLitNoLODFade;
        state.material = item.material;
        state.shader = item.shader;
        state.subShader = subShaders[entry.itemIndex];
        state.pass = PassIndex(entry);
        const std::size_t lightOffset = lightOffsets[entry.itemIndex];
        state.lights = lightOffset != kNoLightBlock ? &ForwardLightsBlockAt(lightBytes, lightOffset) : nullptr;
        state.lightmapIndex = item.lightmapIndex;
        // Statically batched items use a neutral scale of 1 and offset of 0, so differing tilings
        // on their renderers do not break the batch.
        state.lightmapST = staticBatched ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();

        const bool multiPass = (entry.key & kVertexLitMultiPassBit) != 0;
        // An unbatched item with several passes opens a new state for each entry, so two such
        // objects with two passes make four batches. Statically batched items may merge in spite
        // of several passes.
        const bool newState = !havePrevious || (!staticBatched && multiPass) || !(state == previous);
        if (newState)
        {
            // Queued items must be drawn with the state they were added under, so the flush comes
            // before any state is replaced.
            batch.Flush();
            previous = state;
            havePrevious = true;
        }

        device->SetWorldMatrix(Matrix4x4f());
        if (settings != nullptr)
            settings->SetupAmbient();
        SetupObjectLODFadeAndScale(*device, state.lodFade, state.invScale);
        renderer.ApplyCustomProperties(*item.material, item.shader, state.subShader);
        if (newState)
        {
            SetupLightmaps(lightmaps, item.lightmapIndex < 254 ? item.lightmapIndex : -1, state.lightmapST, true);
            if (lighting != nullptr)
            {
                const int count = state.lights != nullptr ? state.lights->numVertexLights : 0;
                // Called with a count of zero and null as well, so that lights from the previous
                // state do not carry over.
                lighting->setupVertexLights(*device, count, count > 0 ? state.lights->GetLights() : nullptr);
            }
            stateChannels = item.material->SetPassWithShader(int(state.pass), item.shader, state.subShader);
        }
        // The channels stay in use for following entries of equal state. If setting the pass gave
        // null, those entries are skipped until a new state is set up.
        if (stateChannels != nullptr)
            batch.Add(&renderer, item.subsetIndex, stateChannels, node.transformInfo.worldMatrix,
                      int(node.transformInfo.transformType));
    }
    // No state change follows the last batch, so it has to be flushed here, before the device
    // state is changed and the closing callbacks run.
    batch.Flush();
    device->SetSRGBWrite(false);
    device->SetViewMatrix(loop.GetViewMatrix());
    // Covers the queues after the last drawn item; the queue end is exclusive, hence the minus
    // one.
    loop.InvokeQueueCallbacks(loop.GetQueueEnd() - 1, true);
}
