/*
 * Keeps nodes, world bounds and visibility bytes in three parallel arrays where a renderer's
 * handle is its index, so moving a node means moving all three entries and telling the renderer
 * its new handle. Removal fills the hole with the last node, except among baked statics, whose
 * slots must stay in tome order. Culling results enter through MarkVisible, and NotifyInvisible
 * then ages the bytes for the next frame. Bounds changes, removals made under the lock and new
 * occlusion data wait for separate calls that apply them.
 */
#include "Runtime/Renderers/RendererScene.h"

#include "Platform/Occlusion/OcclusionQuery.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Renderers/Renderer.h"

#include <algorithm>

namespace
{
RendererScene* gRendererScene = nullptr;
constexpr std::uint8_t kVisibleNow = 1;
constexpr std::uint8_t kVisibleBefore = 2;
constexpr std::uint8_t kToldVisible = 4;
} // namespace

RendererScene::RendererScene() = default;

RendererScene::~RendererScene()
{
    ClearOcclusionData();
    ClearIntermediateRenderers();
}

SceneHandle RendererScene::AddRenderer(Renderer& renderer)
{
    // Unlike a removal, nothing is queued here: a renderer refused while locked stays out until
    // its caller adds it again.
    if (IsLocked())
        return kInvalidSceneHandle;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_Visibility.push_back(0);
    return GetNodeCount() - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(SceneHandle handle)
{
    if (!IsInside(handle))
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    SceneNode& node = m_Nodes[handle];
    BaseRenderer* renderer = node.renderer;
    if (IsLocked())
    {
        // The flag keeps a second request for the same node from queuing its handle twice.
        if (!node.removalPending)
            m_PendingRemovals.push_back(handle);
        node.removalPending = true;
        return renderer;
    }
    // A baked static's slot is emptied, not filled, because moving another node into it would
    // break the match between slot and tome index. The empty slot stays until ClearOcclusionData.
    if (handle < GetStaticObjectCount())
    {
        m_Visibility[handle] = 0;
        node.renderer = nullptr;
        node.boundsDirty = false;
        node.removalPending = false;
        return renderer;
    }
    RemoveNodeAt(handle);
    return renderer;
}

void RendererScene::RemoveNodeAt(SceneHandle handle)
{
    const int last = GetNodeCount() - 1;
    if (handle != last && m_Nodes[last].renderer != nullptr)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_Visibility[handle] = m_Visibility[last] != 0 ? 1 : 0;
        // The queued entry still names the old index, so the moved node is queued again under its
        // new one; UpdateDirtyBounds skips the stale entry.
        if (m_Nodes[handle].boundsDirty)
            m_DirtyNodes.push_back(handle);
        if (m_Nodes[handle].removalPending)
            std::replace(m_PendingRemovals.begin(), m_PendingRemovals.end(), last, handle);
        TellHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void RendererScene::TellHandle(int index)
{
    // Scene nodes with a renderer are always renderer components; one
    // waiting for removal may be gone and has forgotten its handle already.
    if (BaseRenderer* renderer = m_Nodes[index].renderer; renderer != nullptr && !m_Nodes[index].removalPending)
        static_cast<Renderer*>(renderer)->SetSceneHandle(index);
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_PendingRemovals.empty())
        return;
    std::vector<SceneHandle> removals;
    removals.swap(m_PendingRemovals);
    // Highest handle first, because each removal moves the last node. With five nodes and removals
    // 1 and 4, taking 1 first would move node 4 into slot 1 and leave handle 4 outside the array.
    std::sort(removals.begin(), removals.end());
    removals.erase(std::unique(removals.begin(), removals.end()), removals.end());
    for (auto it = removals.rbegin(); it != removals.rend(); ++it)
        if (IsInside(*it))
            RemoveRenderer(*it);
}

void RendererScene::SetNodeDirty(SceneHandle handle)
{
    if (!IsInside(handle) || m_Nodes[handle].boundsDirty)
        return;
    m_Nodes[handle].boundsDirty = true;
    m_DirtyNodes.push_back(handle);
}

void RendererScene::UpdateDirtyBounds()
{
    for (SceneHandle handle : m_DirtyNodes)
    {
        // Entries can be stale after nodes were removed or moved, so the node's own flag decides
        // whether there is work.
        if (!IsInside(handle) || !m_Nodes[handle].boundsDirty)
            continue;
        SceneNode& node = m_Nodes[handle];
        if (node.renderer != nullptr)
            node.renderer->GetWorldAABB(m_Bounds[handle]);
        node.boundsDirty = false;
    }
    m_DirtyNodes.clear();
}

void RendererScene::MarkVisible(const int* staticVisible, int staticCount, const int* dynamicVisible, int dynamicCount,
                                int dynamicStart)
{
    for (int k = 0; k < staticCount; ++k)
        m_Visibility[staticVisible[k]] |= kVisibleNow;
    // Dynamic indices are relative to the dynamic list: index 3 with dynamicStart 10 is node 13.
    for (int k = 0; k < dynamicCount; ++k)
        m_Visibility[dynamicStart + dynamicVisible[k]] |= kVisibleNow;
    SetLocked(true);
    // A node waiting for removal may have lost its renderer: it is skipped.
    for (int i = 0; i < GetNodeCount(); ++i)
    {
        // Equality with bit 0 alone means visible now, not visible last frame and not yet told. A
        // told byte becomes 5, so another call in the same frame skips it; a node seen last frame
        // holds 3 and is skipped too.
        if (m_Visibility[i] != kVisibleNow || m_Nodes[i].removalPending || m_Nodes[i].renderer == nullptr)
            continue;
        m_Nodes[i].renderer->RendererBecameVisible();
        m_Visibility[i] |= kToldVisible;
    }
    SetLocked(false);
}

void RendererScene::NotifyInvisible()
{
    for (int i = 0; i < GetNodeCount(); ++i)
    {
        std::uint8_t& byte = m_Visibility[i];
        if (byte == kVisibleBefore && !m_Nodes[i].removalPending && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameInvisible();
        // A became-invisible handler may remove renderers; re-read the slot.
        if (i < GetNodeCount())
            m_Visibility[i] = std::uint8_t((m_Visibility[i] & kVisibleNow) << 1);
    }
}

int RendererScene::GetStaticObjectCount() const { return m_Tome != nullptr ? m_Tome->GetStaticObjectCount() : 0; }

SceneNodeList RendererScene::GetStaticNodes() const
{
    return {m_Bounds.data(), m_Nodes.data(), std::min(GetStaticObjectCount(), GetNodeCount())};
}

SceneNodeList RendererScene::GetDynamicNodes() const
{
    // Both pointers are shifted by the static count, so indices into this list start at 0 and need
    // that count added to become handles.
    const int statics = std::min(GetStaticObjectCount(), GetNodeCount());
    return {m_Bounds.data() + statics, m_Nodes.data() + statics, GetNodeCount() - statics};
}

void RendererScene::SetOcclusionDataSource(OcclusionDataSource source, PortalBinder binder)
{
    m_OcclusionSource = source;
    m_PortalBinder = binder;
}

void RendererScene::OcclusionDataChanged()
{
    // The old tome is dropped at once, while the rebuild waits for ApplyOcclusionDataIfChanged;
    // until then there are no static nodes and no query.
    ClearOcclusionData();
    m_OcclusionDataChanged = true;
}

void RendererScene::ApplyOcclusionDataIfChanged()
{
    if (!m_OcclusionDataChanged)
        return;
    m_OcclusionDataChanged = false;
    ApplyOcclusionData();
}

void RendererScene::ClearOcclusionData()
{
    m_Tome = nullptr;
    m_TomeWord = 0;
    // The query lives inside m_QueryMemory and may refer to the gate states, so it is destroyed
    // before either is released.
    Occlusion::DestroyQuery(m_Query);
    m_Query = nullptr;
    m_QueryMemory.reset();
    m_GateStates.reset();
    m_PortalStates.reset();
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
    for (int i = 0; i < GetNodeCount();)
    {
        // The index stays put after a removal because the last node may now fill this slot. If the
        // last node was empty too, it is only popped and this slot is tried again.
        if (m_Nodes[i].renderer == nullptr)
            RemoveNodeAt(i);
        else
            ++i;
    }
}

void RendererScene::SwapNodes(int a, int b)
{
    std::swap(m_Nodes[a], m_Nodes[b]);
    std::swap(m_Bounds[a], m_Bounds[b]);
    std::swap(m_Visibility[a], m_Visibility[b]);
    TellHandle(a);
    TellHandle(b);
}

void RendererScene::ApplyOcclusionData()
{
    ApplyPendingRemovals(); // the reorder below would move their handles
    // SwapNodes does not requeue dirty nodes, so the dirty list has to be emptied before the
    // reorder.
    UpdateDirtyBounds();
    ClearOcclusionData();
    BakedOcclusionData baked;
    if (m_OcclusionSource == nullptr || !m_OcclusionSource(baked) || baked.tome == nullptr)
        return;
    const Occlusion::Tome& tome = *baked.tome;
    const int statics = tome.GetStaticObjectCount();
    for (int i = 0; i < statics; ++i)
    {
        const std::uint32_t userIndex = tome.GetObjectUserIndex(i);
        Object* object = userIndex < baked.rendererIDs.size() ? Object::IDToPointer(baked.rendererIDs[userIndex]) : nullptr;
        Renderer* renderer = object != nullptr && object->Is<Renderer>() ? static_cast<Renderer*>(object) : nullptr;
        // A renderer named twice keeps its first object; the second is a placeholder.
        if (renderer != nullptr && IsInside(renderer->GetSceneHandle()) &&
            m_Nodes[renderer->GetSceneHandle()].renderer == renderer &&
            m_Nodes[renderer->GetSceneHandle()].occlusionIndex < 0)
        {
            m_Nodes[renderer->GetSceneHandle()].occlusionIndex = i;
            continue;
        }
        // An object without a usable renderer still needs a node, so that every tome index from 0
        // up has exactly one.
        SceneNode placeholder;
        placeholder.occlusionIndex = i;
        m_Nodes.push_back(placeholder);
        m_Bounds.push_back(AABB{});
        m_Visibility.push_back(0);
    }
    // Each swap puts one node in its final slot, so the inner loop ends. With indices -1, 1, 0 the
    // first two positions are passed over, then position 2 swaps with 0 and gives 0, 1, -1.
    for (int p = 0; p < GetNodeCount(); ++p)
        while (m_Nodes[p].occlusionIndex >= 0 && m_Nodes[p].occlusionIndex != p)
            SwapNodes(p, m_Nodes[p].occlusionIndex);

    m_Tome = baked.tome;
    m_TomeWord = baked.tomeWord;
    m_QueryMemory.reset(new std::max_align_t[Occlusion::kQueryMemorySize / sizeof(std::max_align_t)]);
    m_Query = Occlusion::CreateQuery(m_QueryMemory.get(), Occlusion::kQueryMemorySize, tome);

    if (tome.GetGateCount() == 0 || baked.portalIDs.empty())
        return;
    const std::size_t bytes = Occlusion::GetGateStateBufferSize(tome);
    m_PortalStates.reset(new std::uint32_t[bytes / 4]());
    m_GateStates = std::make_unique<Occlusion::GateStateVector>(m_PortalStates.get(), tome.GetGateCount());
    Occlusion::AttachGateStates(*m_Query, m_GateStates.get());
    const std::uint32_t rendererCount = std::uint32_t(baked.rendererIDs.size());
    for (int g = 0; g < tome.GetGateCount(); ++g)
    {
        const std::uint32_t userIndex = tome.GetGateUserIndex(g);
        // User indices count renderers first: with 40 renderers, user index 42 selects
        // portalIDs[2]. The subtraction wraps for smaller values, hence the separate range test
        // below.
        const std::uint32_t k = userIndex - rendererCount;
        bool open = false;
        if (userIndex >= rendererCount && k < baked.portalIDs.size() && m_PortalBinder != nullptr &&
            m_PortalBinder(baked.portalIDs[k], g, open))
            m_GateStates->SetGate(g, open);
    }
}

bool RendererScene::SetPortalState(int portalIndex, bool open)
{
    if (m_Query == nullptr)
        return false;
    if (portalIndex < 0 || portalIndex >= m_Tome->GetGateCount())
    {
        ErrorString("Invalid portal index");
        return false;
    }
    // Gate states are missing when the baked data listed no portals; a valid index then still
    // returns true, but nothing is stored.
    if (m_GateStates != nullptr)
        m_GateStates->SetGate(portalIndex, open);
    return true;
}

void RendererScene::SetNodeLOD(SceneHandle handle, int group, std::uint32_t mask)
{
    if (!IsInside(handle))
        return;
    m_Nodes[handle].lodGroup = group;
    m_Nodes[handle].lodMask = mask;
}

// Never creates the scene, so it returns null before creation and after destruction, whereas
// GetRendererScene makes one on demand.
RendererScene* GetRendererScenePtr() { return gRendererScene; }

RendererScene& GetRendererScene()
{
    if (gRendererScene == nullptr)
        CreateRendererScene();
    return *gRendererScene;
}

void CreateRendererScene()
{
    if (gRendererScene == nullptr)
        gRendererScene = new RendererScene();
}

void DestroyRendererScene()
{
    delete gRendererScene;
    gRendererScene = nullptr;
}
