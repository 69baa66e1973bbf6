/*
 * Turns the scene's node lists into per-list arrays of visible node indices for one camera.
 * SetupOcclusionVisibility must run first when occlusion is wanted, because it sizes the arrays
 * and wraps the static one in the list that the occlusion query fills. CullNodeListsWithOcclusion
 * then runs the query for static nodes and tests dynamic boxes against the occlusion buffer, or
 * falls back to CullNodeListsByPlanes when no query can be made. Both routes finish with
 * FilterVisibleNodes, which applies layer, removal, LOD and distance rules in place.
 */
#include "Platform/Occlusion/OcclusionQuery.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Geometry/Intersection.h"

#include <cmath>

namespace
{
bool IsFiniteBox(const AABB& box)
{
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(box.m_Center[k]) || !std::isfinite(box.m_Extent[k]))
            return false;
    return true;
}
} // namespace

VisibleSet::VisibleSet() = default;

VisibleSet::~VisibleSet() { FreeOcclusionObjects(); }

// The order matters: the Visibility points at both lists and the buffer, so it goes first, and the
// buffer is destroyed before the memory it was created in. Pointers are nulled because both
// SetupOcclusionVisibility and the destructor call this.
void VisibleSet::FreeOcclusionObjects()
{
    delete occlusionVisibility;
    occlusionVisibility = nullptr;
    delete m_ObjectList;
    delete m_ClusterList;
    m_ObjectList = m_ClusterList = nullptr;
    Occlusion::DestroyOcclusionBuffer(m_Buffer);
    m_Buffer = nullptr;
    m_BufferMemory.reset();
    m_ClusterIndices.clear();
}

// cullInput.nodeLists must already be filled in, as the array sizes come from it. Old occlusion
// objects are freed first because the assignments below may move the storage they point into.
void VisibleSet::SetupOcclusionVisibility(const Occlusion::Tome* tome)
{
    FreeOcclusionObjects();
    for (int k = 0; k < kCullNodeListCount; ++k)
    {
        // There is room for every node of the list; count, not the vector's size, tells how many
        // entries are valid.
        visible[k].indices.assign(std::size_t(cullInput.nodeLists[k].count), 0);
        visible[k].count = 0;
    }
    if (tome == nullptr)
        return;
    // Allocating in max_align_t units gives the raw memory an alignment that suits any ordinary
    // type.
    m_BufferMemory.reset(new std::max_align_t[Occlusion::kBufferMemorySize / sizeof(std::max_align_t)]);
    m_Buffer = Occlusion::CreateOcclusionBuffer(m_BufferMemory.get(), Occlusion::kBufferMemorySize);
    // The list writes straight into the static index array, so no copy is needed after a query.
    // That vector must not be reallocated while the list exists.
    m_ObjectList = new Occlusion::IndexList(visible[kStaticRenderers].indices.data(),
                                            int(visible[kStaticRenderers].indices.size()));
    m_ClusterIndices.assign(std::size_t(tome->GetClusterCount()), 0);
    m_ClusterList = new Occlusion::IndexList(m_ClusterIndices.data(), int(m_ClusterIndices.size()));
    occlusionVisibility = new Occlusion::Visibility(m_ObjectList, m_Buffer);
    occlusionVisibility->SetClusterList(m_ClusterList);
}

bool PassesNodeFilters(const SceneNode& node, const AABB& bounds, const CullInput& input)
{
    // The range check comes before the shift, since shifting a 32-bit mask by 32 or more is
    // undefined, and it also guards the layerDistances index below. A mask of 5 admits layers 0
    // and 2.
    if (node.layer < 0 || node.layer > 31 || ((input.cullingMask >> node.layer) & 1u) == 0)
        return false;
    if (node.renderer == nullptr || node.removalPending)
        return false;
    // The plane tests let NaN bounds through; such a renderer has no place.
    if (!IsFiniteBox(bounds))
        return false;
    // A lodMask of 0 means the node is not subject to LOD selection. Otherwise it needs a bit in
    // common with its group's active mask: with group mask 2, a node mask of 3 passes and 4 fails.
    // An invalid group hides the node.
    if (node.lodMask != 0)
    {
        if (input.lodMasks == nullptr || node.lodGroup < 0 || node.lodGroup >= input.lodGroupCount ||
            (input.lodMasks[node.lodGroup] & node.lodMask) == 0)
            return false;
    }
    const float d = input.layerDistances[node.layer];
    // Mode 2 limits by distance from lodPosition to the box centre, with 0 meaning no limit.
    // Comparing squares avoids a root: for d = 50 an offset of (30, 40, 0) gives 2500 <= 2500 and
    // is kept.
    if (input.layerMode == 2)
    {
        if (d == 0.0f)
            return true;
        const Vector3f offset = bounds.m_Center - input.lodPosition;
        return Dot(offset, offset) <= d * d;
    }
    if (input.layerMode == 1)
    {
        // Mode 1 uses d as the plane distance of a far plane for this layer. The plane is copied
        // so that input.planes stays unchanged for other nodes.
        Plane farPlane = input.planes[5];
        farPlane.distance = d;
        return IntersectAABBPlaneBounds(bounds, &farPlane, 1);
    }
    return true;
}

// Survivors are packed to the front in their original order. kept never passes k, so no unread
// entry is overwritten: if 5 fails in [2, 5, 7], the result is [2, 7] with count 2.
void FilterVisibleNodes(VisibleIndices& visible, const SceneNode* nodes, const AABB* bounds, const CullInput& input)
{
    int kept = 0;
    for (int k = 0; k < visible.count; ++k)
    {
        const int index = visible.indices[std::size_t(k)];
        if (PassesNodeFilters(nodes[index], bounds[index], input))
            visible.indices[std::size_t(kept++)] = index;
    }
    visible.count = kept;
}

void CullNodeListsByPlanes(const CullInput& input, VisibleIndices out[kCullNodeListCount])
{
    for (int k = 0; k < kCullNodeListCount; ++k)
    {
        const SceneNodeList& list = input.nodeLists[k];
        VisibleIndices& visible = out[k];
        // The array only grows, so entries past count may be left over from earlier culling.
        if (visible.indices.size() < std::size_t(list.count))
            visible.indices.resize(std::size_t(list.count));
        int count = 0;
        for (int i = 0; i < list.count; ++i)
            if (IntersectAABBPlaneBounds(list.bounds[i], input.planes, input.planeCount))
                visible.indices[std::size_t(count++)] = i;
        visible.count = count;
        FilterVisibleNodes(visible, list.nodes, list.bounds, input);
    }
}

namespace
{
void SetupOcclusionFrustum(const CullInput& input, Occlusion::Frustum& frustum)
{
    const float position[3] = {input.lodPosition.x, input.lodPosition.y, input.lodPosition.z};
    Occlusion::BuildFrustum(frustum, input.worldToClip.GetPtr(), position);
    // BuildFrustum works from the matrix, so only planes beyond the first six are added here; with
    // six or fewer the loop does nothing.
    for (int p = 6; p < input.planeCount; ++p)
    {
        const Plane& plane = input.planes[p];
        Occlusion::AddFrustumPlane(frustum, {{plane.normal.x, plane.normal.y, plane.normal.z}, plane.distance});
    }
}
} // namespace

void CullNodeListsWithOcclusion(CullInput& input, VisibleSet& out)
{
    Occlusion::Visibility* visibility = out.occlusionVisibility;
    // Starting as failed sends a missing query or visibility object down the same fallback as a
    // query that fails.
    int result = Occlusion::kQueryFailed;
    Occlusion::Frustum frustum;
    if (input.query != nullptr && visibility != nullptr)
    {
        SetupOcclusionFrustum(input, frustum);
        Occlusion::SetCallGateStates(*input.query, input.gateStates);
        result = Occlusion::QueryFrustumVisibility(*input.query, input.queryFlags | 2u, *visibility, frustum, -1.0f);
    }
    if (result == Occlusion::kQueryFailed)
    {
        // The flags are cleared in the caller's input, so later steps can tell that occlusion was
        // not used for this camera.
        input.useOcclusion = false;
        input.useOcclusionTome[0] = false;
        // Plane culling rebuilds every list from the start, overwriting whatever a failed query
        // left in the static one.
        CullNodeListsByPlanes(input, out.visible);
        return;
    }
    VisibleIndices& statics = out.visible[kStaticRenderers];
    Occlusion::IndexList* objects = visibility->GetObjectList();
    // The query has already written the indices through the object list; only the count must be
    // carried over.
    statics.count = objects->GetCount();
    const SceneNodeList& staticList = input.nodeLists[kStaticRenderers];
    FilterVisibleNodes(statics, staticList.nodes, staticList.bounds, input);
    // The reduced count goes back to the object list, so the Visibility and the static array agree
    // on what remains.
    objects->SetCount(statics.count);

    const Occlusion::OcclusionBuffer& buffer = *visibility->GetBuffer();
    // Dynamic lists are tested box by box against the buffer given to the query, so this has to
    // follow it.
    for (int k = kDynamicRenderers; k < kCullNodeListCount; ++k)
    {
        const SceneNodeList& list = input.nodeLists[k];
        VisibleIndices& visible = out.visible[k];
        if (visible.indices.size() < std::size_t(list.count))
            visible.indices.resize(std::size_t(list.count));
        int count = 0;
        for (int i = 0; i < list.count; ++i)
        {
            const AABB& box = list.bounds[i];
            // Centre and extent become corners: centre 5 with extent 2 spans 3 to 7 on that axis.
            const Vector3f min = box.m_Center - box.m_Extent, max = box.m_Center + box.m_Extent;
            const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
            if (buffer.IsBoxVisible(lo, hi))
                visible.indices[std::size_t(count++)] = i;
        }
        visible.count = count;
        FilterVisibleNodes(visible, list.nodes, list.bounds, input);
    }
}
