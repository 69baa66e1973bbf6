/*
 * Draws a list of render items with forward lighting, opaque or transparent. Each item is expanded
 * into one entry per pass to draw, with its light block stored beside it, and the entries are
 * sorted so that equal state lies together. Shadow maps are drawn next, then one walk over the
 * entries sets up state and batches what matches. Entries refer to items by index, and the
 * subshader and light offset lists run parallel to the items, so the item list must not change in
 * between. Additional-light passes bypass batching and are drawn once per light.
 */
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/ForwardShadows.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/Pass.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace
{
constexpr int kLightmapOff = kShaderKeywordLightmapOff, kLightmapOn = kShaderKeywordLightmapOn;
constexpr int kDirLightmapOff = kShaderKeywordDirLightmapOff, kDirLightmapOn = kShaderKeywordDirLightmapOn;
// The fade of a renderer outside LOD groups: the keyword stays off.
constexpr float kNoLODFade = 0.999f;

// The low byte of the key is the pass index and the next byte the light mode: pass 3 with light
// mode 4 gives 0x403. A pass index above 255 would spill into the light mode.
std::uint32_t PassIndexOf(const RenderPassEntry& entry) { return entry.key & 0xFFu; }
std::uint32_t LightModeOf(const RenderPassEntry& entry) { return (entry.key >> 8) & 0xFFu; }
bool IsFirstPass(const RenderPassEntry& entry) { return (entry.key & kFirstPassBit) != 0; }

int InstanceIDOf(const Object* object) { return object != nullptr ? object->GetInstanceID() : 0; }

bool SoftVegetationAvailable()
{
    const QualitySettings* quality = TryGetQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation;
}

// Turns an index into a subshader, or null. The negative test comes before the cast to an unsigned
// type, so the -1 of ChooseSubShader ends here as null.
const ZudadoDor::SubShader* SubShaderOf(const Shader* shader, int index)
{
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    if (parsed == nullptr || index < 0 || std::size_t(index) >= parsed->subShaders.size())
        return nullptr;
    return parsed->subShaders[std::size_t(index)];
}

// The item's subshader: its own, the forward one, or the vertex-lit
// fall-back for its lightmapped state (-1: nothing to draw).
int ChooseSubShader(const RenderItem& item, bool& vertexLitFallback)
{
    vertexLitFallback = false;
    // A subshader chosen earlier is taken as it is and counts as a forward one, so its passes are
    // filtered by the forward rules.
    if (item.subShaderIndex >= 0)
        return item.subShaderIndex;
    const ZudadoDor::ParsedShader* parsed = item.shader != nullptr ? item.shader->GetParsedShader() : nullptr;
    if (parsed == nullptr)
        return -1;
    if (parsed->pathSubShaders[2] >= 0)
        return parsed->pathSubShaders[2];
    vertexLitFallback = true;
    // Lightmap indices from 254 upwards mean no lightmap: index 3 picks entry 1, index 255 picks
    // entry 0. Either entry may itself be -1.
    return parsed->pathSubShaders[item.lightmapIndex < 254 ? 1 : 0];
}

// Decides by light mode whether a pass is drawn. In the fall-back, the lightmapped state selects
// between the vertex modes, so an item does not get both its lit and its lightmapped version.
bool ForwardRendersPass(int lightMode, bool vertexLitFallback, bool lightmapped, int additionalLights)
{
    if (vertexLitFallback)
    {
        // RGBM lightmaps need a capability no device here reports.
        const bool rgbm = false;
        switch (lightMode)
        {
        case kPassAlways:
            return true;
        case kPassVertex:
            return !lightmapped;
        case kPassVertexLM:
            return lightmapped && !rgbm;
        case kPassVertexLMRGBM:
            return lightmapped && rgbm;
        default:
            return false;
        }
    }
    // An additional-light pass without additional lights would draw nothing, so it gets no entry
    // and does not count towards the multi-pass flag.
    return lightMode == kPassAlways || lightMode == kPassForwardBase ||
           (lightMode == kPassForwardAdd && additionalLights > 0);
}

constexpr int kDirectionalLightType = 1; // ActiveLight::lightType of a directional light

// Both present, same main light and counts, the same light pointers,
// bit-identical harmonics and fades within 1e-6.
bool SameLightBlocks(const ForwardLightsBlock* a, const ForwardLightsBlock* b)
{
    // Two missing blocks count as equal, so items without light data can still share a batch; one
    // missing block splits it.
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->mainLight != b->mainLight || a->numAddLights != b->numAddLights || a->numVertexLights != b->numVertexLights)
        return false;
    // The additional lights come first in the list and the vertex lights follow. With 2 and 3 of
    // them, five pointers are compared, and in order: the same lights in another order do not
    // match.
    const int count = a->numAddLights + a->numVertexLights;
    if (!std::equal(a->GetLights(), a->GetLights() + count, b->GetLights()))
        return false;
    return std::memcmp(a->sh, b->sh, sizeof(a->sh)) == 0 && std::abs(a->addLightFade - b->addLightFade) <= 1e-6f &&
           std::abs(a->vertexLightFade - b->vertexLightFade) <= 1e-6f;
}

// What one entry needs from the device. Two entries may share a batch only if these compare equal,
// so a new input to the pass set-up must be added here and to the comparison too, or items would
// be drawn with their neighbour's value.
struct ForwardBatchState
{
    int rendererType = -1;
    std::uint32_t transformType = 0;
    float invScale = 0;
    float lodFade = 0;
    const Ruvov::Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    std::uint32_t lightMode = 0;
    std::uint32_t pass = 0;
    bool receivesShadows = false;
    int lightmapIndex = 255;
    Vector4f lightmapST;
    std::uint32_t customPropertiesHash = 0;
    // Points into the byte buffer of light blocks, so it may be taken only once that buffer has
    // stopped growing.
    const ForwardLightsBlock* lights = nullptr;

    bool operator==(const ForwardBatchState& o) const
    {
        // The plain fields go first, so the light lists and harmonics are read only when all else
        // agrees.
        return SameScalars(o) && SameLightBlocks(lights, o.lights);
    }
    // Scale and fade are compared with a tolerance, so this is not a strict equivalence: fades
    // 0.50, 0.55 and 0.60 match pairwise as neighbours, but the first and last do not. The loop
    // compares with the state that was last set up, which stops such drift within a run.
    bool SameScalars(const ForwardBatchState& o) const
    {
        return rendererType == o.rendererType && transformType == o.transformType &&
               std::abs(invScale - o.invScale) <= 1e-6f && std::abs(lodFade - o.lodFade) <= 0.0625f &&
               material == o.material && shader == o.shader && subShader == o.subShader && lightMode == o.lightMode &&
               pass == o.pass && receivesShadows == o.receivesShadows && lightmapIndex == o.lightmapIndex &&
               lightmapST == o.lightmapST && customPropertiesHash == o.customPropertiesHash;
    }
};

// The lights a newly set-up pass reads: fixed-function lights for the
// vertex-lit modes, the block's constants for the base pass, none for Always.
void SetupPassLights(GfxDevice& device, const ForwardLighting* lighting, const ForwardBatchState& state)
{
    const ForwardLightsBlock* block = state.lights;
    // A range test, which relies on the vertex-lit modes being consecutive values.
    if (state.lightMode >= kPassVertex && state.lightMode <= kPassVertexLMRGBM)
    {
        // The vertex lights start behind the additional ones, hence the offset by numAddLights.
        if (lighting != nullptr && block != nullptr)
            lighting->setupVertexLights(device, block->numVertexLights, block->GetLights() + block->numAddLights);
    }
    else if (state.lightMode == kPassForwardBase)
    {
        if (lighting != nullptr && block != nullptr)
            lighting->setupBaseLights(device, *block);
    }
    else if (state.lightMode == kPassAlways)
    {
        // Clears what an earlier pass may have left, so that its lights and harmonics do not reach
        // this one.
        device.DisableLights(0);
        static const float kNoHarmonics[kSHCoefficientFloats] = {};
        if (lighting != nullptr)
            lighting->setSHParams(device, kNoHarmonics);
    }
}

bool HasForwardAddPass(const ZudadoDor::SubShader& sub)
{
    // The smaller of the declared count and the real array size, so that GetPass is not called
    // past the end.
    const int passCount = std::min<int>(sub.passCount, int(sub.GetPassArraySize()));
    for (int p = 0; p < passCount; ++p)
        if (sub.GetPass(std::size_t(p))->GetLightMode() == kPassForwardAdd)
            return true;
    return false;
}

// A name that is not a built-in vector is ignored without an error.
void SetBuiltinVectorByName(GfxDevice& device, const char* name, const Vector4f& value)
{
    int index = 0;
    if (FindBuiltinVectorParamIndex(name, &index))
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

} // namespace

namespace
{
// -1, 0 or 1 as a sorts before, with or after b; each term compares only
// when the terms before it tie.
template <class T> int Order(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Sorting layer, sorting order, then queue: how both passes begin.
int CompareLayerOrderQueue(const RenderItem& a, const RenderItem& b)
{
    if (int c = Order(SortingLayerOf(a), SortingLayerOf(b)))
        return c;
    if (int c = Order(SortingOrderOf(a), SortingOrderOf(b)))
        return c;
    return Order(a.queue, b.queue);
}

// The state a batch shares: first passes first, then lightmap, static batch
// (higher keys first), material slot (unbatched only), shader, material, pass.
int CompareBatchState(const RenderItem& a, const RenderPassEntry& ea, const RenderItem& b, const RenderPassEntry& eb)
{
    // All first passes of a group precede its later ones, so that first passes of different items
    // can lie side by side and batch.
    if (IsFirstPass(ea) != IsFirstPass(eb))
        return IsFirstPass(ea) ? -1 : 1;
    if (int c = Order(a.lightmapIndex, b.lightmapIndex))
        return c;
    // The operands are swapped for descending order: keys 7, 3, 0 sort in that order, which puts
    // unbatched items last.
    if (int c = Order(b.staticBatchKey, a.staticBatchKey))
        return c;
    // The keys are equal at this point, so testing one of them covers both items.
    if (a.staticBatchKey == 0)
        if (int c = Order(a.materialIndex, b.materialIndex))
            return c;
    if (int c = Order(InstanceIDOf(a.shader), InstanceIDOf(b.shader)))
        return c;
    if (int c = Order(InstanceIDOf(a.material), InstanceIDOf(b.material)))
        return c;
    return Order(PassIndexOf(ea), PassIndexOf(eb));
}
} // namespace

namespace
{
// Appends the item's light block to the shared buffer and returns its offset, or kNoLightBlock
// when the item has no place in the light lists.
std::size_t BuildItemLightBlock(const ForwardLighting& lighting, ForwardLightData& data, const RenderItem& item,
                                bool vertexLit, bool lightmapped, bool noAddLights)
{
    const VisibleSet& visible = *data.visible;
    // The renderer's index is recovered from its address, so item.node has to point into this
    // visible set's array.
    const std::ptrdiff_t index = item.node - visible.visibleRenderers.data();
    // The offset list needs one more element than the index, because a renderer's range ends where
    // the next begins: renderer 9 needs offsets 9 and 10.
    if (index < 0 || std::size_t(index) >= visible.visibleRenderers.size() ||
        std::size_t(index) + 1 >= visible.lightOffsets.size())
        return kNoLightBlock; // not a node of this set's light lists
    ForwardLightsOptions options;
    options.lightmapped = lightmapped;
    options.dualLightmaps = data.dualLightmaps;
    options.vertexLit = vertexLit;
    options.pixelLightCount = data.pixelLightCount;
    options.noAddLights = noAddLights;
    options.ambient = data.ambient;
    return lighting.buildBlock(data.bytes, visible, int(index), options);
}
} // namespace

// Batch state outranks depth here: among opaque items fewer state changes come first, and
// front-to-back order only decides within equal state.
bool ForwardOpaqueBefore(const RenderItem& a, const RenderPassEntry& ea, const RenderItem& b, const RenderPassEntry& eb)
{
    if (int c = CompareLayerOrderQueue(a, b))
        return c < 0;
    if (int c = CompareBatchState(a, ea, b, eb))
        return c < 0;
    // Then front to back.
    if (int c = Order(b.sortDepth, a.sortDepth))
        return c < 0;
    if (int c = Order(b.distanceSortingOrder, a.distanceSortingOrder))
        return c < 0;
    // The item index is the last resort, because std::sort does not keep the order of equal
    // elements and the result could otherwise change from frame to frame.
    return ea.itemIndex < eb.itemIndex;
}

// Depth outranks batch state here, since blending depends on the drawing order. Larger sortDepth
// means nearer: of -2 and -10, this order draws -10 first and the opaque order draws -2 first.
bool ForwardTransparentBefore(const RenderItem& a, const RenderPassEntry& ea, const RenderItem& b,
                              const RenderPassEntry& eb)
{
    if (int c = CompareLayerOrderQueue(a, b))
        return c < 0;
    // Back to front before any batch state.
    if (int c = Order(a.sortDepth, b.sortDepth))
        return c < 0;
    if (int c = Order(a.distanceSortingOrder, b.distanceSortingOrder))
        return c < 0;
    if (int c = CompareBatchState(a, ea, b, eb))
        return c < 0;
    return ea.itemIndex < eb.itemIndex;
}

// Only the small entries move. The items stay where they are, which keeps the lists parallel to
// them valid.
void SortForwardPasses(const std::vector<RenderItem>& items, std::vector<RenderPassEntry>& entries, bool opaque)
{
    auto before = opaque ? &ForwardOpaqueBefore : &ForwardTransparentBefore;
    std::sort(entries.begin(), entries.end(), [&](const RenderPassEntry& a, const RenderPassEntry& b) {
        return before(items[a.itemIndex], a, items[b.itemIndex], b);
    });
}

// Expands items into pass entries. The entry list is cleared here, but the subshader and light
// lists are appended to, so they must arrive empty for their positions to match the item indices.
void BuildForwardPassEntries(const std::vector<RenderItem>& items, std::vector<RenderPassEntry>& entries,
                             std::vector<int>* subShaders, ForwardLightData* lightData)
{
    entries.clear();
    const bool softVegetation = SoftVegetationAvailable();
    const ForwardLighting* lighting = lightData != nullptr ? GetForwardLighting() : nullptr;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const RenderItem& item = items[i];
        bool fallback = false;
        const int subShader = ChooseSubShader(item, fallback);
        // Stored even when it is -1, before any skip, to keep one element per item.
        if (subShaders != nullptr)
            subShaders->push_back(subShader);
        const ZudadoDor::SubShader* sub = SubShaderOf(item.shader, subShader);
        const bool lightmapped = item.lightmapIndex < 254;
        int additionalLights = 0;
        if (lighting != nullptr)
        {
            // The last argument tells the builder that no pass will draw additional lights, either
            // because there is no subshader or because it has no such pass.
            const std::size_t offset = BuildItemLightBlock(*lighting, *lightData, item, fallback, lightmapped,
                                                           sub == nullptr || !HasForwardAddPass(*sub));
            lightData->offsets.push_back(offset);
            // The block is read at once and only a count is kept, since the next append may move
            // the buffer.
            if (offset != kNoLightBlock)
                additionalLights = ForwardLightsBlockAt(lightData->bytes, offset).numAddLights;
        }
        if (sub == nullptr)
            continue;
        // One test serves both the counting and the emitting loop below; if they disagreed, the
        // multi-pass flag would be wrong.
        auto rendered = [&](const ZudadoDor::Pass& pass) {
            return (softVegetation || !pass.RequiresSoftVegetation()) &&
                   ForwardRendersPass(pass.GetLightMode(), fallback, lightmapped, additionalLights);
        };
        const int passCount = std::min<int>(sub->passCount, int(sub->GetPassArraySize()));
        int count = 0;
        // Counting stops at two, because only the difference between one pass and several matters.
        for (int p = 0; p < passCount && count < 2; ++p)
            count += rendered(*sub->GetPass(std::size_t(p))) ? 1 : 0;
        bool first = true;
        for (int p = 0; p < passCount; ++p)
        {
            const ZudadoDor::Pass& pass = *sub->GetPass(std::size_t(p));
            if (!rendered(pass))
                continue;
            // The first-pass flag goes to the first pass that is really drawn, not to pass 0: if
            // pass 0 is filtered out, pass 1 carries it.
            std::uint32_t key = std::uint32_t(p) | (std::uint32_t(pass.GetLightMode()) << 8);
            key |= first ? kFirstPassBit : 0u;
            key |= count >= 2 ? kMultiPassBit : 0u;
            entries.push_back({std::uint32_t(i), key});
            first = false;
        }
    }
}

void SetupObjectMatrix(GfxDevice& device, const Matrix4x4f& worldMatrix, int transformType)
{
    device.SetWorldMatrixAndType(worldMatrix, transformType);
}

// The pass number counts within the active subshader of the material's shader. A missing shader or
// a number out of range gives false.
bool CheckShouldRenderPass(int pass, Ruvov::Material& material)
{
    const Shader* shader = material.GetShader();
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    const ZudadoDor::SubShader* sub = parsed != nullptr ? SubShaderOf(shader, parsed->activeSubShader) : nullptr;
    if (sub == nullptr || pass < 0 || std::size_t(pass) >= sub->GetPassArraySize())
        return false;
    return SoftVegetationAvailable() || !sub->GetPass(std::size_t(pass))->RequiresSoftVegetation();
}

// Selects the lightmap keywords and constants for the next pass and tells whether a lightmap is in
// use. It must run before the pass is set, because the keywords pick the shader variant.
bool SetupLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& scaleOffset, bool textureMatrix)
{
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    GfxDevice* device = GetGfxDevice();
    // An index of -1, one past the end of the list and an entry without a texture are all treated
    // as no lightmap.
    const bool lightmapped = settings != nullptr && lightmapIndex >= 0 &&
                             std::size_t(lightmapIndex) < settings->GetLightmaps().size() &&
                             static_cast<Texture2D*>(settings->GetLightmaps()[std::size_t(lightmapIndex)].m_Lightmap) != nullptr;
    if (!lightmapped || device == nullptr)
    {
        // Both members of each pair are written, here and below, because the keywords are global
        // and the earlier item's choice would otherwise stay on beside the new one.
        keywords.Enable(kLightmapOff);
        keywords.Enable(kDirLightmapOff);
        keywords.Disable(kLightmapOn);
        keywords.Disable(kDirLightmapOn);
        return false;
    }
    keywords.Enable(kLightmapOn);
    keywords.Disable(kLightmapOff);
    const bool directional = settings->GetLightmapsMode() == 2;
    keywords.Enable(directional ? kDirLightmapOn : kDirLightmapOff);
    keywords.Disable(directional ? kDirLightmapOff : kDirLightmapOn);
    // The lightmap textures reach the shaders through the lightmap settings'
    // texture cache (bound with the built-in textures).
    SetBuiltinVectorByName(*device, "ruvov_LightmapST", scaleOffset);
    if (textureMatrix)
    {
        // Elements 0 and 5 scale and 12 and 13 translate, so a scale-offset of (0.5, 0.25, 0.1,
        // 0.2) takes the coordinate (1, 1) to (0.6, 0.45).
        Matrix4x4f matrix;
        matrix[0] = scaleOffset.x;
        matrix[5] = scaleOffset.y;
        matrix[12] = scaleOffset.z;
        matrix[13] = scaleOffset.w;
        int index = 0;
        if (GetBuiltinMatrixParamIndex("ruvov_LightmapMatrix", &index))
            device->GetBuiltinParamValues().SetMatrixParam(index, matrix);
    }
    return true;
}

// Runs the whole pass: build entries, sort, gather shadow receivers, draw shadow maps, then draw
// the entries and restore the device state. The light blocks live in a local buffer, so nothing
// may keep pointers to them after the return.
void RunForwardLoop(RenderLoop& loop, std::vector<RenderItem>& items, bool opaque, bool afterPrePass, bool linear,
                    bool clearFirst)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    std::vector<RenderPassEntry> entries;
    entries.reserve(items.size());
    std::vector<int> subShaders;
    subShaders.reserve(items.size());
    const LightmapSettings* lightmaps = TryGetLightmapSettings();
    const RenderSettings* settings = TryGetRenderSettings();
    const ForwardLighting* lighting = GetForwardLighting();
    ForwardLightData lightData;
    ForwardLightData* lights = nullptr;
    // Without installed lighting or a visible set this stays null, no light blocks are built and
    // additional-light passes drop out.
    if (lighting != nullptr && loop.GetVisibleSet() != nullptr)
    {
        lights = &lightData;
        lightData.visible = loop.GetVisibleSet();
        lightData.dualLightmaps = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kDualLightmapsMode;
        const QualitySettings* quality = TryGetQualitySettings();
        lightData.pixelLightCount = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
        if (settings != nullptr)
            lightData.ambient = linear ? GammaToLinearSpace(settings->m_AmbientLight) : settings->m_AmbientLight;
        // Only an estimate to limit regrowth; blocks may need more.
        lightData.bytes.reserve(items.size() * 140);
        lightData.offsets.reserve(items.size());
    }
    BuildForwardPassEntries(items, entries, &subShaders, lights);
    SortForwardPasses(items, entries, opaque);
    ForwardShadows shadows(loop, opaque, lighting);
    // Indexed by item, not by entry, so that all passes of one item agree on receiving shadows.
    std::vector<bool> receives(items.size(), false);
    if (shadows.Enabled())
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const ZudadoDor::SubShader* sub = SubShaderOf(items[i].shader, subShaders[i]);
            // The offset is tested first, so AddReceiver is not called for an item without a light
            // block.
            receives[i] = lightData.offsets[i] != kNoLightBlock &&
                          shadows.AddReceiver(items[i], &ForwardLightsBlockAt(lightData.bytes, lightData.offsets[i]),
                                              sub != nullptr && sub->forwardAddShadows);
        }
    // Saved before the shadow maps and the per-light scissors can change it, and put back after
    // each scissored light and at the end.
    int savedScissor[4] = {};
    device->GetScissorRect(savedScissor);
    const bool scissorWasOn = device->IsScissorEnabled();
    auto restoreScissor = [&] {
        if (scissorWasOn)
            device->SetScissorRect(savedScissor[0], savedScissor[1], savedScissor[2], savedScissor[3]);
        else
            device->DisableScissor();
    };

    // Needs all receivers added above, and comes before BeginDrawing so that the main drawing
    // set-up follows the shadow map rendering.
    shadows.RenderMaps();
    loop.BeginDrawing(*device, linear, clearFirst);

    BatchRenderer batch;
    int currentQueue = loop.GetQueueStart();
    ForwardBatchState previous;
    bool havePrevious = false;
    const ChannelAssigns* stateChannels = nullptr;
    for (const RenderPassEntry& entry : entries)
    {
        const RenderItem& item = items[entry.itemIndex];
        VisibleRendererRecord& node = *item.node;
        BaseRenderer& renderer = *node.renderer;
        // Pending draws go out first so that callback drawing lands between the queues. Only a
        // rise triggers it: since sorting layers outrank queues, a later layer may step from queue
        // 3000 back to 2000, and that calls nothing.
        if (item.queue > currentQueue)
        {
            batch.Flush();
            loop.InvokeQueueCallbacks(item.queue, false);
            currentQueue = item.queue;
        }
        const bool staticBatched = item.staticBatchKey != 0;
        ForwardBatchState state;
        state.rendererType = int(renderer.GetRendererType());
        state.transformType = node.transformInfo.transformType;
        state.invScale = node.transformInfo.invScale;
        state.lodFade = kNoLODFade;
        state.material = item.material;
        state.shader = item.shader;
        state.subShader = subShaders[entry.itemIndex];
        state.lightMode = LightModeOf(entry);
        state.pass = PassIndexOf(entry);
        state.lightmapIndex = item.lightmapIndex;
        // Static batches use a neutral scale and offset, so renderers with different lightmap
        // placement can still share one state.
        state.lightmapST = staticBatched ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
        state.customPropertiesHash = renderer.GetCustomPropertiesHash();
        if (lights != nullptr && lightData.offsets[entry.itemIndex] != kNoLightBlock)
            state.lights = &ForwardLightsBlockAt(lightData.bytes, lightData.offsets[entry.itemIndex]);
        state.receivesShadows = shadows.HasShadowLights() && receives[entry.itemIndex];

        bool newState = true;
        // An additional-light entry takes the other branch even if it equals the previous state,
        // because its set-up is done per light.
        if (state.lightMode != kPassForwardAdd && havePrevious && state == previous)
        {
            newState = false;
            // The pass stays set, but the pending batch is sent so that this item is not merged
            // with those before it. That applies when it is also drawn elsewhere: in a pre-pass,
            // by a further pass or into the main shadow map. Static batches are exempt.
            if (!staticBatched && (afterPrePass || (entry.key & kMultiPassBit) != 0 ||
                                   (shadows.HasMainMap() && renderer.GetCastShadows())))
                batch.Flush();
        }
        else
        {
            // Pending items were added under the old state, so they must be drawn before any of it
            // changes.
            batch.Flush();
            previous = state;
            havePrevious = true;
        }

        if (settings != nullptr)
            settings->SetupAmbient();
        SetupObjectLODFadeAndScale(*device, state.lodFade, state.invScale);
        renderer.ApplyCustomProperties(*item.material, item.shader, state.subShader);
        if (state.lightMode == kPassForwardAdd)
        {
            // Once per additional light, never batched.
            const ForwardLightsBlock* block = state.lights;
            // A non-null block implies that lighting is installed, so the calls inside need no
            // test of their own.
            for (int i = 0; block != nullptr && i < block->numAddLights; ++i)
            {
                const ActiveLight& light = *block->GetLights()[i];
                // Only the last light fades: with three lights, the first two get 1.0 and the
                // third addLightFade. A light about to leave the list thus dims instead of
                // vanishing at once.
                lighting->setupAddLight(*device, light, i == block->numAddLights - 1 ? block->addLightFade : 1.0f);
                // A directional light reaches the whole view, so only other types are limited to
                // their screen rectangle.
                const bool scissor = light.lightType != kDirectionalLightType;
                if (scissor)
                    lighting->applyLightScissor(light.screenRect, loop.GetRenderRect(), *device);
                const ForwardShadowLight* shadow = state.receivesShadows ? shadows.Find(&light) : nullptr;
                if (shadow != nullptr)
                    shadows.SetupReceiver(*device, *shadow, light.lightType == kDirectionalLightType);
                // The shadow and light set-up has to precede this call. A null result skips the
                // draw, but the clean-up below still runs for this light.
                if (const ChannelAssigns* channels =
                        item.material->SetPassWithShader(int(state.pass), item.shader, state.subShader))
                {
                    SetupObjectMatrix(*device, node.transformInfo.worldMatrix, int(node.transformInfo.transformType));
                    renderer.Render(item.subsetIndex, *channels);
                }
                // The keywords are global, so without this the next light would be drawn with
                // shadows even if it casts none.
                if (shadow != nullptr)
                    SetNoShadowKeywords();
                if (scissor)
                    restoreScissor();
            }
            // The additional-light state is now the previous one, so the next entry of another
            // mode differs in light mode and sets its own state up afresh.
            continue;
        }
        if (newState)
        {
            // Object transforms are handed to the batch with each item, so the pass itself is set
            // up without one.
            device->SetWorldMatrix(Matrix4x4f());
            SetupPassLights(*device, lighting, state);
            // Indices from 254 upwards become -1, which switches the lightmap off. The texture
            // matrix is filled for the vertex-lit modes only.
            SetupLightmaps(lightmaps, item.lightmapIndex < 254 ? item.lightmapIndex : -1, state.lightmapST,
                           state.lightMode >= kPassVertex && state.lightMode <= kPassVertexLMRGBM);
            // The base pass can be shadowed by its main light alone; shadows of the additional
            // lights belong to their own passes.
            const ForwardShadowLight* shadow = state.lightMode == kPassForwardBase && state.receivesShadows &&
                                                       state.lights != nullptr
                                                   ? shadows.Find(state.lights->mainLight)
                                                   : nullptr;
            if (shadow != nullptr)
                shadows.SetupReceiver(*device, *shadow, true);
            stateChannels = item.material->SetPassWithShader(int(state.pass), item.shader, state.subShader);
            // The variant was chosen when the pass was set, so the keywords can be cleared before
            // the batch is drawn.
            if (shadow != nullptr)
                SetNoShadowKeywords();
        }
        // The channels are kept across entries of equal state, so if setting the pass failed, the
        // items that share it are skipped as well.
        if (stateChannels != nullptr)
            batch.Add(&renderer, item.subsetIndex, stateChannels, node.transformInfo.worldMatrix,
                      int(node.transformInfo.transformType));
    }
    // The last batch has no later entry to send it, and it must go out before the scissor and the
    // other state are restored.
    batch.Flush();
    SetNoShadowKeywords();
    restoreScissor();
    // Runs the callbacks still waiting up to the last queue of this range, including those of
    // queues that had no items.
    loop.InvokeQueueCallbacks(loop.GetQueueEnd() - 1, true);
    device->SetSRGBWrite(false);
    device->SetViewMatrix(loop.GetViewMatrix());
}
