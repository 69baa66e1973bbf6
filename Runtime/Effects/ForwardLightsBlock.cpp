#include "Runtime/Effects/ForwardLightsBlock.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Effects/KeptLightBlocks.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightImportanceOrder.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/Effects/LightScratch.h"
#include "Runtime/Renderers/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
// Importance gap fade between neighbours k - 1 and k + 1; 1 when it does not apply.
[[gnu::always_inline]] inline bool NeighbourFadeApplies(const SortedLight* sorted, int n, int k)
{
    return k >= 1 && k < n - 1 && sorted[k - 1].importance - sorted[k + 1].importance < 1000.0f;
}

[[gnu::always_inline]] inline float NeighbourFade(const SortedLight* sorted, int n, int k)
{
    if (!NeighbourFadeApplies(sorted, n, k))
        return 1.0f;
    const float before = sorted[k - 1].importance, after = sorted[k + 1].importance;
    const float f = (sorted[k].importance - after) / (before - after + 0.001f);
    return std::clamp(f, 0.0f, 1.0f);
}

// The first three lanes, straight from the register (an 8-byte and a
// 4-byte store), not through a copy on the stack.
void StoreThree(float* p, float4 v)
{
#if defined(__SSE2__)
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
    _mm_store_ss(p + 2, _mm_movehl_ps(v, v));
#else
    Store3(p, v);
#endif
}

// The 27 SH floats as seven vectors, kept in registers while a block sums
// its terms; lane 3 of the last is not part of the sum.
struct SHSum
{
    float4 v[7];

    static SHSum Load(const float sh[kSHCoefficientFloats])
    {
        SHSum sum;
#pragma GCC unroll 6
        for (int i = 0; i < 6; ++i)
            sum.v[i] = Load4(sh + 4 * i);
        sum.v[6] = Load3(sh + 24);
        return sum;
    }
    void Store(float sh[kSHCoefficientFloats]) const
    {
#pragma GCC unroll 6
        for (int i = 0; i < 6; ++i)
            Store4(sh + 4 * i, v[i]);
        StoreThree(sh + 24, v[6]);
    }
};

// One light's term: sh[3i + c] += basis[i] * channel[c] * scale for the
// nine basis values of its direction, four floats at a time. Each float
// gets the same products and the same sum, in the same order, as one at a
// time. `channels` holds the colour as rgbr, gbrg, brgb.
[[gnu::always_inline]] inline void AddSHTerm(const Vector3f& direction, float falloff, float weight,
                                             const float4 channels[3], SHSum& sh)
{
    const float x = direction.x, y = direction.y, z = direction.z;
    const float4 low = float4{0.282095f, -0.488603f, 0.488603f, -0.488603f} * float4{1.0f, y, z, x};
    const float4 high = float4{1.092548f * x, -1.092548f * y, 0.946175f, -1.092548f * x} *
                        float4{y, z, z * z - 1.0f / 3.0f, z};
    const float last = 0.546274f * (x * x - y * y);
    const float scale = falloff * 2.0f * weight * 2.956793f;
    const float4 scales = {scale, scale, scale, scale};
    sh.v[0] = sh.v[0] + __builtin_shufflevector(low, low, 0, 0, 0, 1) * channels[0] * scales;
    sh.v[1] = sh.v[1] + __builtin_shufflevector(low, low, 1, 1, 2, 2) * channels[1] * scales;
    sh.v[2] = sh.v[2] + __builtin_shufflevector(low, low, 2, 3, 3, 3) * channels[2] * scales;
    sh.v[3] = sh.v[3] + __builtin_shufflevector(high, high, 0, 0, 0, 1) * channels[0] * scales;
    sh.v[4] = sh.v[4] + __builtin_shufflevector(high, high, 1, 1, 2, 2) * channels[1] * scales;
    sh.v[5] = sh.v[5] + __builtin_shufflevector(high, high, 2, 3, 3, 3) * channels[2] * scales;
    sh.v[6] = sh.v[6] + float4{last, last, last, last} * channels[0] * scales;
}

// The renderer's bounds radius squared, against which point lights fall off.
float BoundsRadiusSquared(const LitRenderer& renderer)
{
    const Vector3f e = renderer.localExtents * (1.0f / renderer.invScale);
    return Dot(e, e);
}

// What a point or spot light's SH term needs: the unit direction to it
// (zero when it sits at the centre) and its falloff, its attenuation at the
// renderer's bounds, scaled down past its range.
struct PointLightSHInputs
{
    Vector3f direction;
    float falloff;
};

[[gnu::always_inline]] inline float SquareRoot(float v)
{
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(v)));
#else
    return std::sqrt(v);
#endif
}

[[gnu::always_inline]] inline PointLightSHInputs PointLightSHInputsOf(const Vector3f& toLight, float squaredDistance,
                                                                      float boundsRadiusSquared, float rangeSquared,
                                                                      float attenuation)
{
    const float length = SquareRoot(squaredDistance);
    const float inverse = 1.0f / length;
    const bool away = length > 0.00001f;
    PointLightSHInputs in;
    in.direction.x = away ? toLight.x * inverse : 0.0f;
    in.direction.y = away ? toLight.y * inverse : 0.0f;
    in.direction.z = away ? toLight.z * inverse : 0.0f;
    const float beyondRange = boundsRadiusSquared > rangeSquared ? rangeSquared / boundsRadiusSquared : 1.0f;
    // The larger of the two squared distances, the bounds' when they are equal or one is NaN.
    const float larger = squaredDistance > boundsRadiusSquared ? squaredDistance : boundsRadiusSquared;
    in.falloff = beyondRange * (1.0f / (1.0f + larger * attenuation));
    return in;
}

// A point or spot light's term, one light alone.
void AddPointLightSHTerm(const Vector3f& toLight, float squaredDistance, float boundsRadiusSquared, float range,
                         const LightShading& shading, float weight, SHSum& sh)
{
    const PointLightSHInputs in = PointLightSHInputsOf(toLight, squaredDistance, boundsRadiusSquared, range * range,
                                                       LightQuadraticAttenuation(range));
    AddSHTerm(in.direction, in.falloff, weight, shading.channels, sh);
}

// What the term of the light in `slot` of the set needs: its direction and
// falloff (a point light's from its offset in the order's offsets) and its
// colour channels.
struct SHTermInputs
{
    float x, y, z; // direction: plain floats, so an array of these starts uncleared
    float falloff;
    const float4* channels;
};

[[gnu::always_inline]] inline SHTermInputs SlotSHInputs(const ForwardLightConstants& constants,
                                                        const LightOffsets* offsets, const ActiveLight* record,
                                                        unsigned slot, float boundsRadiusSquared)
{
    const LightShading& shading = constants.shading[slot];
    if (shading.directional)
    {
        const Vector3f d = record->light->TransformDirection(Vector3f(0, 0, -1));
        return {d.x, d.y, d.z, 1.0f, shading.channels};
    }
    const unsigned g = slot / kLightGroupWidth, lane = slot % kLightGroupWidth;
    const LightOffsets& o = offsets[g];
    const LightGroup& group = constants.groups[g];
    const PointLightSHInputs in = PointLightSHInputsOf(Vector3f(o.x[lane], o.y[lane], o.z[lane]), o.squared[lane],
                                                       boundsRadiusSquared, group.rangeSquared[lane],
                                                       group.attenuation[lane]);
    return {in.direction.x, in.direction.y, in.direction.z, in.falloff, shading.channels};
}

[[gnu::always_inline]] inline void AddSlotToSH(const ForwardLightConstants& constants, const LightOffsets* offsets,
                                               const ActiveLight* record, unsigned slot, float boundsRadiusSquared,
                                               float weight, SHSum& sh)
{
    const SHTermInputs in = SlotSHInputs(constants, offsets, record, slot, boundsRadiusSquared);
    AddSHTerm(Vector3f(in.x, in.y, in.z), in.falloff, weight, in.channels, sh);
}

// The candidate lights, slot by slot: the renderer's lights up to the first
// off-screen one (all of them for vertex-lit rendering).
struct Candidates
{
    Candidates(const ActiveLights& lights, const int* indices, int count, bool vertexLit, const ActiveLight* mainLight)
        : records(std::size_t(count))
    {
        KeptLightConstants& kept = GetKeptLightConstants();
        const Light* const* keptLights = kept.LightsToCompare(count);
        // The loop is made once for each case, so no record tests what
        // holds for the whole block.
        std::uintptr_t differ = 0;
        if (vertexLit)
            differ = Read<false>(lights.lights.data(), indices, count, keptLights, nullptr);
        else if (mainLight == nullptr)
            differ = Read<true>(lights.lights.data(), indices, count, keptLights, nullptr);
        else
            differ = Read<true>(lights.lights.data(), indices, count, keptLights, mainLight);
        constants = &kept.For(records.data(), this->count, differ == 0);
    }
    // Reads the records up to the first off-screen one for forward
    // rendering (all of them for vertex-lit, which places no main light and
    // reads no render modes); returns non-zero when a light differs from the
    // kept list.
    template <bool kForward>
    [[gnu::always_inline]] std::uintptr_t Read(const ActiveLight* all, const int* indices, int count,
                                               const Light* const* keptLights, const ActiveLight* mainLight)
    {
        const ActiveLight** recordAt = records.data();
        int n = 0;
        std::uintptr_t differ = 0;
        // Non-zero once a light other than the main one is directional or
        // not of the automatic render mode.
        int unplain = 0;
        bool mainSeen = false;
        for (; n < count; ++n)
        {
            const ActiveLight* record = all + indices[n];
            if (kForward && record->offScreen)
                break;
            recordAt[n] = record;
            differ |= reinterpret_cast<std::uintptr_t>(record->light) ^ reinterpret_cast<std::uintptr_t>(keptLights[n]);
            if constexpr (kForward)
            {
                if (record == mainLight)
                {
                    mainSeen = true;
                    continue;
                }
                unplain |= record->renderMode | int(record->lightType == kLightDirectional);
            }
        }
        this->count = n;
        this->plain = unplain == 0;
        this->mainInSet = mainSeen;
        return differ;
    }
    LightScratch<const ActiveLight*> records;
    int count = 0;
    // Forward rendering only: every light but the main one is a point or spot
    // light of the automatic render mode, so where it goes follows from its
    // place in the order alone.
    bool plain = true;
    bool mainInSet = false;
    const ForwardLightConstants* constants = nullptr;
};

// The renderer's lights in importance order, with what the SH terms need.
struct OrderedLights
{
    OrderedLights(const Candidates& candidates, const Vector3f& center)
        : records(candidates.records.data()), count(candidates.count),
          constants(*candidates.constants), offsets(constants.groups.size()),
          sorted(constants.groups.size() * kLightGroupWidth)
    {
        OrderLightsByImportance(constants, center, offsets.data(), sorted.data());
    }
    const ActiveLight* Record(int k) const { return records[sorted[std::size_t(k)].slot]; }
    // Adds the term of the light in place k.
    [[gnu::always_inline]] void AddToSH(float boundsRadiusSquared, int k, float weight, SHSum& sh) const
    {
        const unsigned slot = unsigned(sorted[std::size_t(k)].slot);
        AddSlotToSH(constants, offsets.data(), records[slot], slot, boundsRadiusSquared, weight, sh);
    }

    const ActiveLight* const* records;
    int count;
    const ForwardLightConstants& constants;
    LightScratch<LightOffsets, 4> offsets;
    LightScratch<SortedLight> sorted;
};

// Where the ordered lights go: main, pixel, vertex or SH.
struct LightPlaces
{
    const ActiveLight* mainLight = nullptr;
    int pixelCount = 0;
    const ActiveLight* vertex[5] = {};
    int vertexCount = 0;
    int fadedPixel = -1;
};

// Pixel lights fill `pixel` from the front; at most five vertex lights wait
// aside (four, and the faded pixel light put before them). kPlain: every
// light but the main one is a point or spot light of the automatic render
// mode, and the renderer is not lightmapped.
template <bool kPlain>
void PlaceLights(const OrderedLights& ordered, const ActiveLights& lights, float boundsRadiusSquared,
                 const ForwardLightsOptions& options, const ActiveLight** pixel, LightPlaces& places, SHSum& sh)
{
    const ActiveLight* mainLight = places.mainLight;
    const int pixelBudget = options.noAddLights ? 0 : options.pixelLightCount;
    int pixelCount = 0, vertexCount = 0;
    for (int i = 0; i < ordered.count; ++i)
    {
        const ActiveLight* r = ordered.Record(i);
        bool isPixel = false;
        if constexpr (kPlain)
        {
            if (r == mainLight)
                continue;
            isPixel = pixelCount < pixelBudget;
        }
        else
        {
            const bool realtimeOnLightmapped = options.lightmapped && r->lightmappingMode == kLightmappingRealtimeOnly;
            if (r == &lights.lights[0] && mainLight != nullptr && !realtimeOnLightmapped)
                continue;
            if (mainLight == nullptr && r->lightType == kLightDirectional &&
                r->renderMode != kLightRenderModeNotImportant && !realtimeOnLightmapped && !r->hasCookie)
            {
                mainLight = r;
                continue;
            }
            if (r->renderMode == kLightRenderModeImportant)
                isPixel = !options.noAddLights;
            else if (r->renderMode != kLightRenderModeNotImportant)
                isPixel = pixelCount < options.pixelLightCount && !options.noAddLights;
        }
        if (isPixel)
        {
            pixel[pixelCount++] = r;
            if (pixelCount == options.pixelLightCount && (kPlain || r->renderMode != kLightRenderModeImportant))
                places.fadedPixel = i;
            continue;
        }
        if (!kPlain && options.lightmapped)
            continue;
        if ((!kPlain && r->lightType == kLightDirectional) || vertexCount == 4)
            ordered.AddToSH(boundsRadiusSquared, i, 1.0f, sh);
        else
            places.vertex[vertexCount++] = r;
    }
    places.mainLight = mainLight;
    places.pixelCount = pixelCount;
    places.vertexCount = vertexCount;
}

// What a block holds besides its SH.
struct BlockHeader
{
    const ActiveLight* mainLight = nullptr;
    int numAddLights = 0;
    int numVertexLights = 0;
    float addLightFade = 1.0f;
    float vertexLightFade = 1.0f;
};

constexpr std::size_t kBlockBytes = sizeof(ForwardLightsBlock);

// The room a block of `count` candidates may take: the header, at most one
// pointer a candidate, and five vertex pointers copied whole.
std::size_t BlockRoom(int count) { return kBlockBytes + (std::size_t(count) + 5) * sizeof(const ActiveLight*); }

const ActiveLight** BlockPointers(std::uint8_t* block)
{
    return reinterpret_cast<const ActiveLight**>(block + kBlockBytes);
}

// Writes the header and SH at the start of `block` (the one padding word
// after the SH is zero).
[[gnu::always_inline]] inline void WriteBlock(std::uint8_t* block, const BlockHeader& header, const SHSum& sh)
{
    sh.Store(reinterpret_cast<float*>(block + offsetof(ForwardLightsBlock, sh)));
    const std::uint32_t padding = 0;
    std::memcpy(block + kSHCoefficientFloats * sizeof(float), &padding, sizeof(padding));
    std::memcpy(block + offsetof(ForwardLightsBlock, mainLight), &header.mainLight, sizeof(header.mainLight));
    const std::int32_t counts[2] = {header.numAddLights, header.numVertexLights};
    std::memcpy(block + offsetof(ForwardLightsBlock, numAddLights), counts, sizeof(counts));
    const float fades[2] = {header.addLightFade, header.vertexLightFade};
    std::memcpy(block + offsetof(ForwardLightsBlock, addLightFade), fades, sizeof(fades));
}
static_assert(offsetof(ForwardLightsBlock, mainLight) == kSHCoefficientFloats * sizeof(float) + 4);
static_assert(offsetof(ForwardLightsBlock, addLightFade) + 8 == sizeof(ForwardLightsBlock));
static_assert(offsetof(ForwardLightsBlock, numVertexLights) == offsetof(ForwardLightsBlock, numAddLights) + 4);
static_assert(offsetof(ForwardLightsBlock, vertexLightFade) == offsetof(ForwardLightsBlock, addLightFade) + 4);
} // namespace

void SortLightsByImportance(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                            LightImportance* out)
{
    const Candidates candidates(lights, indices, count, true, nullptr);
    const OrderedLights ordered(candidates, center);
    for (int k = 0; k < count; ++k)
        out[k] = {indices[ordered.sorted[std::size_t(k)].slot], ordered.sorted[std::size_t(k)].importance};
}

void AddLightToSH(const LitRenderer& renderer, const ActiveLight& record, float weight, float sh[kSHCoefficientFloats])
{
    const Light& light = *record.light;
    const LightShading shading = LightShadingOf(light);
    SHSum sum = SHSum::Load(sh);
    if (shading.directional)
        AddSHTerm(light.TransformDirection(Vector3f(0, 0, -1)), 1.0f, weight, shading.channels, sum);
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - renderer.worldCenter;
        AddPointLightSHTerm(toLight, Dot(toLight, toLight), BoundsRadiusSquared(renderer), light.GetRange(), shading,
                            weight, sum);
    }
    sum.Store(sh);
}

namespace
{
// The most candidates a plain block takes: its scratch stays on the stack.
constexpr int kPlainMaxLights = 16;

// The SH of the ambient alone.
[[gnu::always_inline]] inline SHSum AmbientSH(const ColorRGBAf& ambient)
{
    const float scale = 3.5449077f;
    const float4 zero = {0, 0, 0, 0};
    const float4 first = {ambient.r * scale, ambient.g * scale, ambient.b * scale, 0};
    return SHSum{{first, zero, zero, zero, zero, zero, zero}};
}

[[gnu::always_inline]] inline void AddProbeSH(const float* probeSH, SHSum& sh)
{
    if (probeSH == nullptr)
        return;
    const SHSum probe = SHSum::Load(probeSH);
#pragma GCC unroll 7
    for (int i = 0; i < 7; ++i)
        sh.v[i] = sh.v[i] + probe.v[i];
}

// Reads the records up to the first off-screen one into `records`, `n` of
// them, and ors into `differ` where their lights differ from the kept ones;
// true when one is directional, not of the automatic render mode or the
// main light (kMain: there is one to compare).
template <bool kMain>
[[gnu::always_inline]] inline bool ReadPlainRecords(const ActiveLight* all, const int* indices, int count,
                                                    const Light* const* keptLights, const ActiveLight* mainLight,
                                                    const ActiveLight** records, int& n, std::uintptr_t& differ)
{
    int unplain = 0;
    for (n = 0; n < count; ++n)
    {
        const ActiveLight* record = all + indices[n];
        if (record->offScreen)
            break;
        records[n] = record;
        differ |= reinterpret_cast<std::uintptr_t>(record->light) ^ reinterpret_cast<std::uintptr_t>(keptLights[n]);
        unplain |= record->renderMode | int(record->lightType == kLightDirectional);
        if constexpr (kMain)
            unplain |= int(record == mainLight);
    }
    return unplain != 0;
}

// The usual forward block, straight through: at most kPlainMaxLights
// candidates, not lightmapped, every candidate a point or spot light of the
// automatic render mode and the main light not among them. Then places
// follow from the order alone, as in PlaceLights<true>, and a faded pixel light
// always joins the vertex lights. Writes the block into `block` and returns
// its pointer count, or returns -1 (nothing written) when the block is not
// plain.
[[gnu::always_inline]] inline int BuildPlainBlock(std::uint8_t* block, const ActiveLight* mainLight, const int* indices,
                                                 int count, const ActiveLights& lights, const LitRenderer& renderer,
                                                 const ForwardLightsOptions& options)
{
    RUVOV_ASSERT(count <= kPlainMaxLights);
    KeptLightConstants& kept = GetKeptLightConstants();
    const Light* const* keptLights = kept.LightsToCompare(count);
    const ActiveLight* all = lights.lights.data();
    const ActiveLight* records[kPlainMaxLights];
    std::uintptr_t differ = 0;
    int n = 0;
    const bool unplain = mainLight == nullptr
                             ? ReadPlainRecords<false>(all, indices, count, keptLights, nullptr, records, n, differ)
                             : ReadPlainRecords<true>(all, indices, count, keptLights, mainLight, records, n, differ);
    if (unplain)
        return -1;
    const ForwardLightConstants& constants = kept.For(records, n, differ == 0);
    LightOffsets offsets[kPlainMaxLights / kLightGroupWidth];
    SortedLight sorted[kPlainMaxLights];
    OrderLightsByImportance(constants, renderer.worldCenter, offsets, sorted);

    const int budget = options.noAddLights ? 0 : options.pixelLightCount;
    const int pixelCount = std::clamp(budget, 0, n);
    const int vertexEnd = std::min(n, pixelCount + 4);
    const ActiveLight** pointers = BlockPointers(block);
    for (int k = 0; k < pixelCount; ++k)
        pointers[k] = records[sorted[k].slot];

    // The SH lights' inputs first, so the sum stays in registers through
    // the terms (a directional light's direction is a call).
    const float boundsRadiusSquared = BoundsRadiusSquared(renderer);
    SHTermInputs terms[kPlainMaxLights];
    for (int k = vertexEnd; k < n; ++k)
    {
        const unsigned slot = unsigned(sorted[k].slot);
        terms[k - vertexEnd] = SlotSHInputs(constants, offsets, records[slot], slot, boundsRadiusSquared);
    }
    SHSum sh = AmbientSH(options.ambient);
    for (int t = 0; t < n - vertexEnd; ++t)
        AddSHTerm(Vector3f(terms[t].x, terms[t].y, terms[t].z), terms[t].falloff, 1.0f, terms[t].channels, sh);

    BlockHeader header;
    const ActiveLight** vertex = pointers + pixelCount;
    int vertexCount = vertexEnd - pixelCount;
    int vertexFadeIndex = vertexEnd - 1;
    const int fadedPixel = pixelCount - 1;
    if (pixelCount >= 1 && pixelCount == options.pixelLightCount && NeighbourFadeApplies(sorted, n, fadedPixel))
    {
        header.addLightFade = NeighbourFade(sorted, n, fadedPixel);
        *vertex++ = pointers[fadedPixel];
        if (++vertexCount > 4)
            --vertexFadeIndex;
    }
    for (int k = pixelCount; k < vertexEnd; ++k)
        *vertex++ = records[sorted[k].slot];
    const int numVertex = std::min(vertexCount, 4);
    if (numVertex >= 1)
        header.vertexLightFade = NeighbourFade(sorted, n, vertexFadeIndex);

    AddProbeSH(options.probeSH, sh);
    header.mainLight = mainLight;
    header.numAddLights = pixelCount;
    header.numVertexLights = numVertex;
    WriteBlock(block, header, sh);
    return pixelCount + vertexCount;
}

// Any block: the candidates read and ordered, then placed by their modes
// and types. Writes the block into `block` and returns its pointer count.
[[gnu::noinline]] int BuildAnyBlock(std::uint8_t* block, const ActiveLight* mainLight, const int* indices, int count,
                                    const ActiveLights& lights, const LitRenderer& renderer,
                                    const ForwardLightsOptions& options)
{
    LightPlaces places;
    places.mainLight = mainLight;
    const Candidates candidates(lights, indices, count, options.vertexLit, places.mainLight);
    const int n = candidates.count;
    const OrderedLights ordered(candidates, renderer.worldCenter);
    const SortedLight* sorted = ordered.sorted.data();

    BlockHeader header;
    const ActiveLight** pointers = BlockPointers(block);
    int pointerCount = 0;

    if (options.vertexLit)
    {
        const int m = std::min({n, 8, options.maxVertexLitLights});
        for (int i = 0; i < m; ++i)
            pointers[pointerCount++] = ordered.Record(i);
        header.numVertexLights = m;
        WriteBlock(block, header, SHSum{});
        return pointerCount;
    }

    SHSum sh = AmbientSH(options.ambient);

    const float boundsRadiusSquared = BoundsRadiusSquared(renderer);
    const ActiveLight** pixel = pointers;
    if (candidates.plain && !options.lightmapped)
        PlaceLights<true>(ordered, lights, boundsRadiusSquared, options, pixel, places, sh);
    else
        PlaceLights<false>(ordered, lights, boundsRadiusSquared, options, pixel, places, sh);
    const int pixelCount = places.pixelCount, fadedPixel = places.fadedPixel;
    const ActiveLight** vertex = places.vertex;
    int vertexCount = places.vertexCount;

    int vertexFadeIndex = pixelCount + vertexCount - 1;
    if (fadedPixel >= 0 && NeighbourFadeApplies(sorted, n, fadedPixel))
    {
        header.addLightFade = NeighbourFade(sorted, n, fadedPixel);
        if (!options.lightmapped)
        {
            const ActiveLight* r = ordered.Record(fadedPixel);
            if (r->lightType == kLightDirectional)
                ordered.AddToSH(boundsRadiusSquared, fadedPixel, 1.0f - header.addLightFade, sh);
            else
            {
                // The whole array moves up one, in registers: no call for a few pointers.
                const ActiveLight* moved[5] = {r, vertex[0], vertex[1], vertex[2], vertex[3]};
                std::memcpy(vertex, moved, sizeof(moved));
                ++vertexCount;
                if (vertexCount > 4)
                    --vertexFadeIndex;
            }
        }
    }
    const int numVertex = std::min(vertexCount, 4);
    if (numVertex >= 1)
        header.vertexLightFade = NeighbourFade(sorted, n, vertexFadeIndex);

    AddProbeSH(options.probeSH, sh);

    // Placement leaves at most four vertex lights; a fifth is the faded
    // pixel light moved among them, and its pointer is kept as well. The
    // room has five pointers past the pixel lights.
    std::memcpy(pointers + pixelCount, vertex, sizeof(places.vertex));
    pointerCount = pixelCount + vertexCount;
    header.mainLight = places.mainLight;
    header.numAddLights = pixelCount;
    header.numVertexLights = numVertex;
    WriteBlock(block, header, sh);
    return pointerCount;
}
} // namespace

namespace
{
// The blocks this thread's builder keeps; defined here so the lookup is
// inline.
thread_local KeptLightBlocks tKeptLightBlocks;

// Builds the block into `out`; a plain one is kept at `place` when `inputs`
// (null: not to be kept) are given. Returns its offset.
[[gnu::noinline]] std::size_t BuildBlock(ForwardLightsBytes& out, const ActiveLight* mainLight, const int* indices,
                                         int count, const ActiveLights& lights, const LitRenderer& renderer,
                                         const ForwardLightsOptions& options, KeptLightBlocks& keptBlocks, int place,
                                         const LightBlockInputs* inputs)
{
    std::uint8_t* block = out.Room(BlockRoom(count));
    int pointerCount = -1;
    if (!options.vertexLit && !options.lightmapped && count <= kPlainMaxLights)
        pointerCount = BuildPlainBlock(block, mainLight, indices, count, lights, renderer, options);
    const bool plain = pointerCount >= 0;
    if (!plain)
        pointerCount = BuildAnyBlock(block, mainLight, indices, count, lights, renderer, options);
    const std::size_t size = kBlockBytes + std::size_t(pointerCount) * sizeof(const ActiveLight*);
    // Only plain blocks are kept: another may read a directional light's
    // transform, which the light change count does not follow.
    if (inputs != nullptr && plain)
        keptBlocks.KeepAfterMiss(place, *inputs, indices, options.probeSH, block, size);
    return out.Commit(size);
}
} // namespace

std::size_t BuildForwardLightsBlock(ForwardLightsBytes& out, const int* indices, int count,
                                    const ActiveLights& lights, const LitRenderer& renderer,
                                    const ForwardLightsOptions& options)
{
    const ActiveLight* mainLight = nullptr;
    if (!options.vertexLit && lights.hasMainLight && !lights.lights.empty())
    {
        const ActiveLight& first = lights.lights[0];
        const bool probesHideIt = options.probesUsed && !options.dualLightmaps &&
                                  first.lightmappingMode == kLightmappingAuto;
        if ((first.cullingMask & renderer.layerMask) != 0 && !first.hasCookie && !probesHideIt)
            mainLight = &first;
    }
    // A block whose inputs are all as when it was built at this place in the
    // last run is appended as it was kept.
    KeptLightBlocks& keptBlocks = tKeptLightBlocks;
    const int place = keptBlocks.PlaceOf(out);
    std::size_t at = 0;
    if (!options.vertexLit && !options.lightmapped && place >= 0 && count <= kKeptBlockMaxLights)
    {
        LightBlockInputs inputs;
        FillLightBlockInputs(lights, mainLight, count, renderer, options, inputs);
        const std::ptrdiff_t kept = keptBlocks.AppendIfSame(out, place, inputs, indices, options.probeSH);
        at = kept >= 0 ? std::size_t(kept)
                       : BuildBlock(out, mainLight, indices, count, lights, renderer, options, keptBlocks, place,
                                    &inputs);
    }
    else
        at = BuildBlock(out, mainLight, indices, count, lights, renderer, options, keptBlocks, place, nullptr);
    keptBlocks.Placed(out, place);
    return at;
}

std::size_t BuildForwardLightsBlockForRenderer(ForwardLightsBytes& out, const VisibleSet& visible,
                                               int rendererIndex, ForwardLightsOptions options)
{
    const VisibleRendererRecord& node = visible.visibleRenderers[std::size_t(rendererIndex)];
    LitRenderer lit;
    lit.worldCenter = node.transformInfo.worldAABB.m_Center;
    lit.localExtents = node.transformInfo.localAABB.m_Extent;
    lit.invScale = node.transformInfo.invScale;
    const int layer = node.renderer->GetLayer();
    lit.layerMask = layer >= 0 && layer < 32 ? 1u << layer : 0u;

    float probeSH[kProbeCoefficientFloats];
    const LightProbes* probes = GetSceneLightProbes();
    if (node.renderer->GetRendererType() != kRendererIntermediate && probes != nullptr && !probes->IsEmpty())
    {
        auto* renderer = static_cast<Renderer*>(node.renderer);
        if (renderer->GetUseLightProbes())
        {
            int cell = -1;
            float weights[4], t = 0;
            probes->SampleAtPosition(renderer->GetLightProbeInterpolationPosition(lit.worldCenter), renderer, probeSH,
                                     cell, weights, t);
            options.probesUsed = true;
            options.probeSH = probeSH;
        }
    }
    const int begin = visible.lightOffsets[std::size_t(rendererIndex)];
    const int end = visible.lightOffsets[std::size_t(rendererIndex) + 1];
    return BuildForwardLightsBlock(out, visible.lightIndices.data() + begin, end - begin, visible.activeLights, lit,
                                   options);
}
