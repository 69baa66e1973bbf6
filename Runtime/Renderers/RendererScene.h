#pragma once
// The one culling scene: packed renderer nodes beside their world bounds
// and visibility bytes (bit 0 visible this frame, bit 1 visible last frame,
// bit 2 told this frame), the global intermediate renderers, the nodes whose
// bounds changed, removals deferred while scripts run inside a cull, and the
// level's baked occlusion data with its query and gate states. With baked
// data its S static objects hold nodes 0..S-1 in tome order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Renderers/SceneNode.h"

class Renderer;
namespace Occlusion
{
class Tome;
class Query;
class GateStateVector;
} // namespace Occlusion

// What the scene settings hand over as baked occlusion data: the tome and
// the instance IDs its user indices select (renderers, then portals).
struct BakedOcclusionData
{
    const Occlusion::Tome* tome = nullptr;
    std::uint32_t tomeWord = 0;
    std::vector<int> rendererIDs;
    std::vector<int> portalIDs;
};

class RendererScene
{
public:
    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // -1 while locked.
    SceneHandle AddRenderer(Renderer& renderer);
    // The node's renderer; null with "Invalid SceneHandle" for a handle
    // outside the array. While locked the removal waits.
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    void ApplyPendingRemovals();

    void SetNodeDirty(SceneHandle handle);
    void UpdateDirtyBounds();
    void SetNodeBounds(SceneHandle handle, const AABB& bounds) { m_Bounds[handle] = bounds; }
    SceneNode& GetNode(SceneHandle handle) { return m_Nodes[handle]; }
    const SceneNode& GetNode(SceneHandle handle) const { return m_Nodes[handle]; }
    const AABB& GetBounds(SceneHandle handle) const { return m_Bounds[handle]; }
    std::uint8_t GetVisibility(SceneHandle handle) const { return m_Visibility[handle]; }
    int GetNodeCount() const { return int(m_Nodes.size()); }
    bool IsInside(SceneHandle handle) const { return handle >= 0 && handle < GetNodeCount(); }

    // Newly visible renderers of lists 0 (static) and 1 (dynamic, starting
    // at node `dynamicStart`) are told.
    void MarkVisible(const int* staticVisible, int staticCount, const int* dynamicVisible, int dynamicCount,
                     int dynamicStart);
    // Once per frame: renderers visible last frame but not this one are told.
    void NotifyInvisible();

    void SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }
    bool IsLocked() const { return m_LockCount > 0; }

    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers() { m_IntermediateRenderers.ClearFrom(0); }

    // Node lists for the cull: baked statics first, the rest after.
    int GetStaticObjectCount() const;
    SceneNodeList GetStaticNodes() const;
    SceneNodeList GetDynamicNodes() const;

    // Baked data: the scene settings install where it comes from, and
    // report changes; the change applies before the next on-screen camera.
    using OcclusionDataSource = bool (*)(BakedOcclusionData& out);
    // Tells a portal object its gate and reads its open state; false when
    // the instance ID names no loaded portal.
    using PortalBinder = bool (*)(int portalInstanceID, int gate, bool& open);
    void SetOcclusionDataSource(OcclusionDataSource source, PortalBinder binder);
    void OcclusionDataChanged();
    void ApplyOcclusionDataIfChanged();
    void ApplyOcclusionData();
    void ClearOcclusionData();
    const Occlusion::Tome* GetOcclusionTome() const { return m_Tome; }
    std::uint32_t GetOcclusionTomeWord() const { return m_TomeWord; }
    Occlusion::Query* GetOcclusionQuery() const { return m_Query; }
    bool SetPortalState(int portalIndex, bool open);

    // The LOD group module stores a renderer's group and level mask.
    void SetNodeLOD(SceneHandle handle, int group, std::uint32_t mask);

private:
    // Moves the last node into `handle` and shrinks the arrays.
    void RemoveNodeAt(SceneHandle handle);
    void SwapNodes(int a, int b);
    void TellHandle(int index);

    IntermediateRenderers m_IntermediateRenderers;
    std::vector<SceneHandle> m_PendingRemovals;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<std::uint8_t> m_Visibility;
    std::vector<SceneHandle> m_DirtyNodes;
    Occlusion::Query* m_Query = nullptr;
    std::unique_ptr<std::max_align_t[]> m_QueryMemory;
    std::unique_ptr<std::uint32_t[]> m_PortalStates;
    std::unique_ptr<Occlusion::GateStateVector> m_GateStates;
    const Occlusion::Tome* m_Tome = nullptr;
    std::uint32_t m_TomeWord = 0;
    int m_LockCount = 0;
    bool m_OcclusionDataChanged = false;
    OcclusionDataSource m_OcclusionSource = nullptr;
    PortalBinder m_PortalBinder = nullptr;
};

// The global scene; made at start-up by CreateRendererScene (the scene
// settings' class callbacks), gone after DestroyRendererScene.
RendererScene& GetRendererScene();
RendererScene* GetRendererScenePtr();
void CreateRendererScene();
void DestroyRendererScene();
