#include "Runtime/Effects/ForwardLightsBlock.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightProbes.h"
#include "Runtime/Renderers/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
float LightImportanceAt(const Light& light, const Vector3f& center)
{
    const ColorRGBAf& c = light.m_Color;
    float importance = light.m_Intensity * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.m_Type == kLightDirectional)
    {
        if (light.m_Shadows.m_Type != 0)
            importance *= 16.0f;
    }
    else
    {
        const Vector3f d = light.GetWorldPosition() - center;
        importance *= light.AttenuationAtSquaredDistance(Dot(d, d));
    }
    if (light.m_RenderMode == kLightRenderModeImportant)
        importance += 1000.0f;
    else if (light.m_RenderMode == kLightRenderModeNotImportant)
        importance -= 1000.0f;
    return importance;
}

// Importance gap fade between neighbours k - 1 and k + 1; 1 when it does not apply.
float NeighbourFade(const std::vector<LightImportance>& sorted, int k)
{
    const int n = int(sorted.size());
    if (k < 1 || k >= n - 1)
        return 1.0f;
    const float before = sorted[std::size_t(k - 1)].second, after = sorted[std::size_t(k + 1)].second;
    if (!(before - after < 1000.0f))
        return 1.0f;
    const float f = (sorted[std::size_t(k)].second - after) / (before - after + 0.001f);
    return std::clamp(f, 0.0f, 1.0f);
}

void AppendLightPointer(std::vector<std::uint8_t>& out, const ActiveLight* light)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof(light));
    std::memcpy(out.data() + at, &light, sizeof(light));
}

ForwardLightsBlock& BlockAt(std::vector<std::uint8_t>& out, std::size_t offset)
{
    return *reinterpret_cast<ForwardLightsBlock*>(out.data() + offset);
}
} // namespace

void SortLightsByImportance(const int* indices, int count, const ActiveLights& lights, const Vector3f& center,
                            std::vector<LightImportance>& out)
{
    out.clear();
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        out.push_back({indices[i], LightImportanceAt(*lights.lights[std::size_t(indices[i])].light, center)});
    std::sort(out.begin(), out.end(), [](const LightImportance& a, const LightImportance& b) { return a.second > b.second; });
}

void AddLightToSH(const LitRenderer& renderer, const ActiveLight& record, float weight, float sh[kSHCoefficientFloats])
{
    const Light& light = *record.light;
    Vector3f direction(0, 0, 0);
    float falloff = 1.0f; // the intensity is in the premultiplied colour
    if (light.m_Type == kLightDirectional)
        direction = light.TransformDirection(Vector3f(0, 0, -1));
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - renderer.worldCenter;
        const float length = std::sqrt(Dot(toLight, toLight));
        if (length > 0.00001f)
            direction = toLight * (1.0f / length);
        const Vector3f e = renderer.localExtents * (1.0f / renderer.invScale);
        const float r2 = Dot(e, e), range2 = light.m_Range * light.m_Range;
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
    for (int i = 0; i < 9; ++i)
        for (int c = 0; c < 3; ++c)
            sh[3 * i + c] += basis[i] * channel[c] * scale;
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
    std::vector<LightImportance> sorted;
    SortLightsByImportance(indices, candidates, lights, renderer.worldCenter, sorted);
    const int n = int(sorted.size());

    const std::size_t offset = out.size();
    out.resize(offset + sizeof(ForwardLightsBlock));
    {
        ForwardLightsBlock& block = BlockAt(out, offset);
        std::fill(std::begin(block.sh), std::end(block.sh), 0.0f);
        block.mainLight = nullptr;
        block.numAddLights = block.numVertexLights = 0;
        block.addLightFade = block.vertexLightFade = 1.0f;
    }
    auto record = [&](int sortedIndex) { return &lights.lights[std::size_t(sorted[std::size_t(sortedIndex)].first)]; };

    if (options.vertexLit)
    {
        const int m = std::min({n, 8, options.maxVertexLitLights});
        for (int i = 0; i < m; ++i)
            AppendLightPointer(out, record(i));
        BlockAt(out, offset).numVertexLights = m;
        return offset;
    }

    float sh[kSHCoefficientFloats] = {};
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

    std::vector<const ActiveLight*> pixel, vertex;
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
            isPixel = int(pixel.size()) < options.pixelLightCount && !options.noAddLights;
        if (isPixel)
        {
            pixel.push_back(r);
            if (int(pixel.size()) == options.pixelLightCount && r->renderMode != kLightRenderModeImportant)
                fadedPixel = i;
            continue;
        }
        if (options.lightmapped)
            continue;
        if (r->lightType == kLightDirectional || vertex.size() == 4)
            AddLightToSH(renderer, *r, 1.0f, sh);
        else
            vertex.push_back(r);
    }

    int vertexFadeIndex = int(pixel.size() + vertex.size()) - 1;
    float addLightFade = 1.0f;
    bool extraPointer = false;
    if (fadedPixel >= 0)
    {
        addLightFade = NeighbourFade(sorted, fadedPixel);
        const bool applies = fadedPixel >= 1 && fadedPixel < n - 1 &&
                             sorted[std::size_t(fadedPixel - 1)].second - sorted[std::size_t(fadedPixel + 1)].second < 1000.0f;
        if (applies && !options.lightmapped)
        {
            const ActiveLight* r = record(fadedPixel);
            if (r->lightType == kLightDirectional)
                AddLightToSH(renderer, *r, 1.0f - addLightFade, sh);
            else
            {
                vertex.insert(vertex.begin(), r);
                if (vertex.size() > 4)
                {
                    extraPointer = true;
                    --vertexFadeIndex;
                }
            }
        }
    }
    const int numVertex = std::min<int>(int(vertex.size()), 4);
    float vertexLightFade = 1.0f;
    if (numVertex >= 1)
        vertexLightFade = NeighbourFade(sorted, vertexFadeIndex);

    if (options.probeSH != nullptr)
        for (int k = 0; k < kSHCoefficientFloats; ++k)
            sh[k] += options.probeSH[k];

    for (const ActiveLight* r : pixel)
        AppendLightPointer(out, r);
    for (std::size_t v = 0; v < vertex.size() && (int(v) < numVertex || (extraPointer && v == 4)); ++v)
        AppendLightPointer(out, vertex[v]);
    ForwardLightsBlock& block = BlockAt(out, offset);
    std::copy(std::begin(sh), std::end(sh), block.sh);
    block.mainLight = mainLight;
    block.numAddLights = int(pixel.size());
    block.numVertexLights = numVertex;
    block.addLightFade = addLightFade;
    block.vertexLightFade = vertexLightFade;
    return offset;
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
