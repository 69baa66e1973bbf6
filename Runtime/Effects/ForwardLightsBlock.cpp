#include "Runtime/Effects/ForwardLightsBlock.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/Renderers/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
float LightImportanceAt(const Light& light, const Vector3f& center)
{
    const ColorRGBAf& c = light.GetColor();
    float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.GetType() == kLightDirectional)
    {
        if (light.GetShadows().m_Type != 0)
            importance *= 16.0f;
    }
    else
    {
        const Vector3f d = light.GetWorldPosition() - center;
        importance *= light.AttenuationAtSquaredDistance(Dot(d, d));
    }
    if (light.GetRenderMode() == kLightRenderModeImportant)
        importance += 1000.0f;
    else if (light.GetRenderMode() == kLightRenderModeNotImportant)
        importance -= 1000.0f;
    return importance;
}

// Importance gap fade between neighbours k - 1 and k + 1; 1 when it does not apply.
float NeighbourFade(const LightImportance* sorted, int n, int k)
{
    if (k < 1 || k >= n - 1)
        return 1.0f;
    const float before = sorted[k - 1].second, after = sorted[k + 1].second;
    if (!(before - after < 1000.0f))
        return 1.0f;
    const float f = (sorted[k].second - after) / (before - after + 0.001f);
    return std::clamp(f, 0.0f, 1.0f);
}

using float4 = float __attribute__((vector_size(16)));
using int4 = std::int32_t __attribute__((vector_size(16)));

// sh[3i + c] += basis[i] * channel[c] * scale, four floats at a time: each
// float gets the same two products and the same sum, in the same order, as
// one at a time.
void AccumulateSH(const float basis[9], const float channel[3], float scale, float sh[kSHCoefficientFloats])
{
    float4 low, high;
    std::memcpy(&low, basis, sizeof(low));
    std::memcpy(&high, basis + 4, sizeof(high));
    const float4 rgbr = {channel[0], channel[1], channel[2], channel[0]};
    const float4 channels[3] = {__builtin_shuffle(rgbr, int4{0, 1, 2, 0}), __builtin_shuffle(rgbr, int4{1, 2, 0, 1}),
                                __builtin_shuffle(rgbr, int4{2, 0, 1, 2})};
    const float4 bases[6] = {__builtin_shuffle(low, int4{0, 0, 0, 1}),  __builtin_shuffle(low, int4{1, 1, 2, 2}),
                             __builtin_shuffle(low, int4{2, 3, 3, 3}),  __builtin_shuffle(high, int4{0, 0, 0, 1}),
                             __builtin_shuffle(high, int4{1, 1, 2, 2}), __builtin_shuffle(high, int4{2, 3, 3, 3})};
    const float4 scales = {scale, scale, scale, scale};
    for (int k = 0; k < 6; ++k)
    {
        float4 value;
        std::memcpy(&value, sh + 4 * k, sizeof(value));
        value += bases[k] * channels[k % 3] * scales;
        std::memcpy(sh + 4 * k, &value, sizeof(value));
    }
    for (int c = 0; c < 3; ++c)
        sh[24 + c] += basis[8] * channel[c] * scale;
}

// Room for `count` entries: on the stack for the usual few lights, on the
// heap past that. Blocks are built once per visible renderer and frame, so
// the common case must not allocate.
template <class T, std::size_t kInline = 16>
class LightScratch
{
public:
    explicit LightScratch(std::size_t count)
    {
        if (count > kInline)
        {
            m_Heap.resize(count);
            m_Data = m_Heap.data();
        }
    }
    T* data() { return m_Data; }
    T& operator[](std::size_t i) { return m_Data[i]; }

private:
    T m_Inline[kInline];
    std::vector<T> m_Heap;
    T* m_Data = m_Inline;
};

// One resize for the block and its light pointers; returns the block's offset.
std::size_t AppendBlock(std::vector<std::uint8_t>& out, const ForwardLightsBlock& block,
                        const ActiveLight* const* pointers, int pointerCount)
{
    const std::size_t offset = out.size();
    const std::size_t pointerBytes = std::size_t(pointerCount) * sizeof(const ActiveLight*);
    out.resize(offset + sizeof(ForwardLightsBlock) + pointerBytes);
    std::memcpy(out.data() + offset, &block, sizeof(ForwardLightsBlock));
    if (pointerBytes != 0)
        std::memcpy(out.data() + offset + sizeof(ForwardLightsBlock), pointers, pointerBytes);
    return offset;
}
} // namespace

void SortLightsByImportance(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                            LightImportance* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = {indices[i], LightImportanceAt(*lights.lights[std::size_t(indices[i])].light, center)};
    std::sort(out, out + count, [](const LightImportance& a, const LightImportance& b) { return a.second > b.second; });
}

void AddLightToSH(const LitRenderer& renderer, const ActiveLight& record, float weight, float sh[kSHCoefficientFloats])
{
    const Light& light = *record.light;
    Vector3f direction(0, 0, 0);
    float falloff = 1.0f; // the intensity is in the premultiplied colour
    if (light.GetType() == kLightDirectional)
        direction = light.TransformDirection(Vector3f(0, 0, -1));
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - renderer.worldCenter;
        const float length = std::sqrt(Dot(toLight, toLight));
        if (length > 0.00001f)
            direction = toLight * (1.0f / length);
        const Vector3f e = renderer.localExtents * (1.0f / renderer.invScale);
        const float r2 = Dot(e, e), range2 = light.GetRange() * light.GetRange();
        if (r2 > range2)
            falloff *= range2 / r2;
        falloff *= light.AttenuationAtSquaredDistance(std::max(r2, Dot(toLight, toLight)));
    }
    const ColorRGBAf& color = light.GetPremultipliedColor();
    const float x = direction.x, y = direction.y, z = direction.z;
    const float basis[9] = {0.282095f,         -0.488603f * y,        0.488603f * z,
                            -0.488603f * x,    1.092548f * x * y,     -1.092548f * y * z,
                            0.946175f * (z * z - 1.0f / 3.0f), -1.092548f * x * z, 0.546274f * (x * x - y * y)};
    const float channel[3] = {color.r, color.g, color.b};
    const float scale = falloff * 2.0f * weight * 2.956793f;
    AccumulateSH(basis, channel, scale, sh);
}

std::size_t BuildForwardLightsBlock(std::vector<std::uint8_t>& out, const int* indices, int count,
                                    const ActiveLights& lights, const LitRenderer& renderer,
                                    const ForwardLightsOptions& options)
{
    int candidates = count;
    if (!options.vertexLit)
        for (int i = 0; i < count; ++i)
            if (lights.lights[std::size_t(indices[i])].offScreen)
            {
                candidates = i;
                break;
            }
    const int n = candidates;
    LightScratch<LightImportance> sorted{std::size_t(n)};
    SortLightsByImportance(indices, n, lights, renderer.worldCenter, sorted.data());
    auto record = [&](int sortedIndex) { return &lights.lights[std::size_t(sorted[std::size_t(sortedIndex)].first)]; };

    ForwardLightsBlock block;
    std::memset(&block, 0, sizeof(block)); // padding too: a block's bytes never depend on the stack
    block.addLightFade = block.vertexLightFade = 1.0f;
    // The pixel lights, then the vertex lights, then at most one extra
    // pointer: never more than the candidates plus one.
    LightScratch<const ActiveLight*> pointers{std::size_t(n) + 1};
    int pointerCount = 0;

    if (options.vertexLit)
    {
        const int m = std::min({n, 8, options.maxVertexLitLights});
        for (int i = 0; i < m; ++i)
            pointers[std::size_t(pointerCount++)] = record(i);
        block.numVertexLights = m;
        return AppendBlock(out, block, pointers.data(), pointerCount);
    }

    float* sh = block.sh;
    const ActiveLight* mainLight = nullptr;
    if (lights.hasMainLight && !lights.lights.empty())
    {
        const ActiveLight& first = lights.lights[0];
        const bool probesHideIt = options.probesUsed && !options.dualLightmaps &&
                                  first.lightmappingMode == kLightmappingAuto;
        if ((first.cullingMask & renderer.layerMask) != 0 && !first.hasCookie && !probesHideIt)
            mainLight = &first;
    }
    const float ambientScale = 3.5449077f;
    sh[0] = options.ambient.r * ambientScale;
    sh[1] = options.ambient.g * ambientScale;
    sh[2] = options.ambient.b * ambientScale;

    // Pixel lights fill `pointers` from the front; at most five vertex
    // lights wait aside (four, and the faded pixel light put before them).
    const ActiveLight** pixel = pointers.data();
    int pixelCount = 0;
    const ActiveLight* vertex[5];
    int vertexCount = 0;
    int fadedPixel = -1;
    for (int i = 0; i < n; ++i)
    {
        const ActiveLight* r = record(i);
        const bool realtimeOnLightmapped = options.lightmapped && r->lightmappingMode == kLightmappingRealtimeOnly;
        if (r == &lights.lights[0] && mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        if (mainLight == nullptr && r->lightType == kLightDirectional && r->renderMode != kLightRenderModeNotImportant &&
            !realtimeOnLightmapped && !r->hasCookie)
        {
            mainLight = r;
            continue;
        }
        bool isPixel = false;
        if (r->renderMode == kLightRenderModeImportant)
            isPixel = !options.noAddLights;
        else if (r->renderMode != kLightRenderModeNotImportant)
            isPixel = pixelCount < options.pixelLightCount && !options.noAddLights;
        if (isPixel)
        {
            pixel[pixelCount++] = r;
            if (pixelCount == options.pixelLightCount && r->renderMode != kLightRenderModeImportant)
                fadedPixel = i;
            continue;
        }
        if (options.lightmapped)
            continue;
        if (r->lightType == kLightDirectional || vertexCount == 4)
            AddLightToSH(renderer, *r, 1.0f, sh);
        else
            vertex[vertexCount++] = r;
    }

    int vertexFadeIndex = pixelCount + vertexCount - 1;
    float addLightFade = 1.0f;
    bool extraPointer = false;
    if (fadedPixel >= 0)
    {
        addLightFade = NeighbourFade(sorted.data(), n, fadedPixel);
        const bool applies = fadedPixel >= 1 && fadedPixel < n - 1 &&
                             sorted[std::size_t(fadedPixel - 1)].second - sorted[std::size_t(fadedPixel + 1)].second < 1000.0f;
        if (applies && !options.lightmapped)
        {
            const ActiveLight* r = record(fadedPixel);
            if (r->lightType == kLightDirectional)
                AddLightToSH(renderer, *r, 1.0f - addLightFade, sh);
            else
            {
                std::copy_backward(vertex, vertex + vertexCount, vertex + vertexCount + 1);
                vertex[0] = r;
                ++vertexCount;
                if (vertexCount > 4)
                {
                    extraPointer = true;
                    --vertexFadeIndex;
                }
            }
        }
    }
    const int numVertex = std::min(vertexCount, 4);
    float vertexLightFade = 1.0f;
    if (numVertex >= 1)
        vertexLightFade = NeighbourFade(sorted.data(), n, vertexFadeIndex);

    if (options.probeSH != nullptr)
        for (int k = 0; k < kSHCoefficientFloats; ++k)
            sh[k] += options.probeSH[k];

    pointerCount = pixelCount;
    for (int v = 0; v < vertexCount && (v < numVertex || (extraPointer && v == 4)); ++v)
        pointers[std::size_t(pointerCount++)] = vertex[v];
    block.mainLight = mainLight;
    block.numAddLights = pixelCount;
    block.numVertexLights = numVertex;
    block.addLightFade = addLightFade;
    block.vertexLightFade = vertexLightFade;
    return AppendBlock(out, block, pointers.data(), pointerCount);
}

std::size_t BuildForwardLightsBlockForRenderer(std::vector<std::uint8_t>& out, const VisibleSet& visible,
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
