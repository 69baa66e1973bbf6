#pragma once
// The forward loop over one item list: a subshader per item, the passes
// this loop renders (Always and ForwardBase; ForwardAdd only with
// additional lights; Vertex passes for the vertex-lit fall-back), sorted,
// then drawn with equal consecutive states batched together. Each item's
// lights come from the installed forward lighting; without it every item is
// lit by ambient only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Camera/ForwardLightsBytes.h"
#include "Runtime/Camera/RenderLoops/RenderItem.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"

class Camera;
class VisibleSet;
class GfxDevice;
class LightmapSettings;
class RenderLoop;
struct Vector4f;
namespace Ruvov
{
class Material;
}

enum PassLightMode
{
    kPassAlways = 0,
    kPassVertex,
    kPassVertexLM,
    kPassVertexLMRGBM,
    kPassForwardBase,
    kPassForwardAdd,
    kPassPrePassBase,
    kPassPrePassFinal,
    kPassShadowCaster,
    kPassShadowCollector,
};

struct RenderPassEntry
{
    std::uint32_t itemIndex;
    // Bits 0-7 pass index, 8-15 light mode, 24 first pass of the item, 25
    // the item renders two or more passes.
    std::uint32_t key;
};
constexpr std::uint32_t kFirstPassBit = 1u << 24;
constexpr std::uint32_t kMultiPassBit = 1u << 25;

// The comparisons of the two sorted orders (true: a is drawn first).
bool ForwardOpaqueBefore(const RenderItem& a, const RenderPassEntry& ea, const RenderItem& b, const RenderPassEntry& eb);
bool ForwardTransparentBefore(const RenderItem& a, const RenderPassEntry& ea, const RenderItem& b,
                              const RenderPassEntry& eb);
void SortForwardPasses(const std::vector<RenderItem>& items, std::vector<RenderPassEntry>& entries, bool opaque);
// The light blocks of one run, one offset per item (kNoLightBlock where the
// item has none), and what they are built from.
constexpr std::size_t kNoLightBlock = ~std::size_t(0);
struct ForwardLightData
{
    const VisibleSet* visible = nullptr;
    bool dualLightmaps = false;
    int pixelLightCount = 0;
    ColorRGBAf ambient{0, 0, 0, 0};
    ForwardLightsBytes bytes;
    std::vector<std::size_t> offsets;
};

// The entries the loop draws for the items, unsorted; with light data also
// each item's light block (through the installed forward lighting).
void BuildForwardPassEntries(const std::vector<RenderItem>& items, std::vector<RenderPassEntry>& entries,
                             std::vector<int>* subShaders = nullptr, ForwardLightData* lightData = nullptr);

void RunForwardLoop(RenderLoop& loop, std::vector<RenderItem>& items, bool opaque, bool afterPrePass, bool linear,
                    bool clearFirst);

void SetupObjectMatrix(GfxDevice& device, const Matrix4x4f& worldMatrix, int transformType);
// False when the pass needs a quality option the current level lacks.
bool CheckShouldRenderPass(int pass, Ruvov::Material& material);
// Switches the lightmap keywords and, when lightmapped, sets "ruvov_LightmapST"
// (and "ruvov_LightmapMatrix" with the texture matrix). True when lightmapped.
bool SetupLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& scaleOffset,
                    bool textureMatrix);
