#pragma once
// What one camera's cull is given and what it produces. A CullRequest is
// what a caller asks of Camera::Cull; the CullInput (a member of the
// VisibleSet) holds the planes, masks, layer distances and node lists; the
// VisibleSet holds the visible node indices per list and one record per
// visible renderer with a copy of its transform information.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/CameraShadowInfo.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Renderers/SceneNode.h"
#include "Runtime/Renderers/TransformInfo.h"

class BaseRenderer;
class Camera;
class Shader;
class VisibleSet;
namespace Occlusion
{
class Tome;
class Query;
class GateStateVector;
class IndexList;
class OcclusionBuffer;
class Visibility;
} // namespace Occlusion

enum CullFlags : std::uint32_t
{
    kCullEvenWhenDisabled = 1,
    kCullUseOcclusion = 2,
    kCullLightsAndShadows = 4,
};

struct CullRequest
{
    Camera* camera = nullptr;
    Shader* replacementShader = nullptr;
    int replacementTag = 0;
    bool replacementTagSet = false;
    std::uint32_t flags = 0;
    const Occlusion::GateStateVector* gateStates = nullptr;
    std::uint32_t queryFlags = 0;
};

enum CullNodeListIndex
{
    kStaticRenderers,
    kDynamicRenderers,
    kGlobalIntermediate,
    kCameraIntermediate,
    kTreeRenderers,
    kCullNodeListCount
};

struct CullInput
{
    static constexpr int kMaxPlanes = 10;
    Camera* camera = nullptr;
    Vector3f position;
    float fieldOfView = 0;
    float orthographicSize = 0;
    float pixelHeight = 0;
    Plane planes[kMaxPlanes];
    int planeCount = 0;
    std::uint32_t cullingMask = 0;
    float layerDistances[32] = {};
    int layerMode = 0; // 0 none, 1 far plane per layer, 2 sphere per layer
    bool orthographic = false;
    Vector3f lightDirection;
    Matrix4x4f worldToClip;
    Vector3f lodPosition;
    SceneNodeList nodeLists[kCullNodeListCount];
    const std::uint8_t* lodMasks = nullptr;
    int lodGroupCount = 0;
    bool useOcclusion = false;
    bool useOcclusionTome[2] = {false, false};
    bool dualLightmapsOff = false;
    bool needsLightLists = false;
    bool cullLightsAndShadows = false;
    int renderingPath = 1;
    VisibleSet* result = nullptr;
    const Occlusion::Tome* tome = nullptr;
    std::uint32_t tomeWord = 0;
    const Occlusion::GateStateVector* gateStates = nullptr;
    Occlusion::Query* query = nullptr;
    std::uint32_t queryFlags = 0;
};

struct VisibleIndices
{
    std::vector<int> indices; // capacity = the node list's count
    int count = 0;
};

struct VisibleRendererRecord
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    int loopData = 0;
};

class VisibleSet
{
public:
    VisibleSet();
    ~VisibleSet();
    VisibleSet(const VisibleSet&) = delete;
    VisibleSet& operator=(const VisibleSet&) = delete;

    // The five lists sized to their node lists; with a tome also the kit's
    // objects (index lists, buffer and visibility) over this set's memory.
    void SetupOcclusionVisibility(const Occlusion::Tome* tome);

    VisibleIndices visible[kCullNodeListCount];
    Occlusion::Visibility* occlusionVisibility = nullptr;
    std::vector<VisibleRendererRecord> visibleRenderers;
    ActiveLights activeLights;
    // Per visible renderer r: lightIndices[lightOffsets[r] .. lightOffsets[r + 1]).
    std::vector<int> lightIndices;
    std::vector<int> lightOffsets;
    std::vector<int> shadowLights;
    CameraShadowInfo shadowInfo;
    bool hasShadowInfo = false; // shadowInfo was filled by this cull
    CullInput cullInput;
    std::vector<std::uint8_t> lodMasks;
    std::vector<float> lodFades;
    std::vector<SceneNode> treeNodes;
    std::vector<AABB> treeBounds;
    Shader* replacementShader = nullptr;
    int replacementTag = 0;
    bool replacementTagSet = false;
    bool valid = false;

private:
    void FreeOcclusionObjects();
    std::unique_ptr<std::max_align_t[]> m_BufferMemory;
    std::vector<int> m_ClusterIndices;
    Occlusion::IndexList* m_ObjectList = nullptr;
    Occlusion::IndexList* m_ClusterList = nullptr;
    Occlusion::OcclusionBuffer* m_Buffer = nullptr;
};

// Node culling: the filter every variant applies, the frustum variant and
// the occlusion variant.
bool PassesNodeFilters(const SceneNode& node, const AABB& bounds, const CullInput& input);
// Keeps, in place and in order, the indices whose nodes pass the filter.
void FilterVisibleNodes(VisibleIndices& visible, const SceneNode* nodes, const AABB* bounds, const CullInput& input);
void CullNodeListsByPlanes(const CullInput& input, VisibleIndices out[kCullNodeListCount]);
void CullNodeListsWithOcclusion(CullInput& input, VisibleSet& out);
// The camera's six culling planes of a world-to-clip matrix; with the
// implicit view form the near and far planes stand perpendicular to the
// camera's forward axis at its near clip and at `farDistance`. base is the
// far plane's distance term minus the far distance.
void CalculateCullingPlanes(Camera& camera, const Matrix4x4f& worldToClip, bool implicitView, float farDistance,
                            Plane planes[6], float& base);
