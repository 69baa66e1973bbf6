/*
 * Finds the static objects a camera can see: it floods from the camera's cluster through open
 * gates, then tests the boxes of objects in reached clusters against the frustum. One box test
 * serves gates, objects and the occlusion buffer's later questions. Queries and buffers are
 * constructed inside caller memory, and destroying them frees none of it. A query refers to its
 * tome and gate states without copying them, so both must outlive their use.
 */
#include "Platform/Occlusion/OcclusionQuery.h"

#include <cmath>
#include <new>

namespace Occlusion
{
// A non-null perCall takes precedence over attached and stays in force until it is set again.
class Query
{
public:
    explicit Query(const Tome& tome) : tome(tome) {}
    const Tome& tome;
    const GateStateVector* attached = nullptr;
    const GateStateVector* perCall = nullptr;
};
static_assert(sizeof(Query) <= kQueryMemorySize);
static_assert(sizeof(OcclusionBuffer) <= kBufferMemorySize);

namespace
{
bool Fits(void* memory, std::size_t size, std::size_t need, std::size_t alignment)
{
    return memory != nullptr && size >= need && reinterpret_cast<std::uintptr_t>(memory) % alignment == 0;
}

bool Contains(const TomeBox& box, const float point[3])
{
    // Points on a face count as inside. The negated comparison also puts a NaN coordinate outside.
    for (int k = 0; k < 3; ++k)
        if (!(point[k] >= box.min[k] && point[k] <= box.max[k]))
            return false;
    return true;
}

// Clusters reachable from the camera's; `reached` holds one flag per cluster.
void MarkReachable(const Query& query, const Frustum& frustum, bool* reached, int* stack)
{
    const Tome& tome = query.tome;
    const int clusters = tome.GetClusterCount();
    const GateStateVector* states = query.perCall != nullptr ? query.perCall : query.attached;
    int start = -1;
    for (int c = 0; c < clusters && start < 0; ++c)
        if (Contains(tome.GetCluster(c), frustum.position))
            start = c;
    for (int c = 0; c < clusters; ++c)
        reached[c] = start < 0;
    if (start < 0)
        return;
    int top = 0;
    reached[start] = true;
    stack[top++] = start;
    while (top > 0)
    {
        const std::uint32_t from = std::uint32_t(stack[--top]);
        for (int g = 0; g < tome.GetGateCount(); ++g)
        {
            const TomeGate& gate = tome.GetGate(g);
            // Gates work in both directions, so either side may be the one being left.
            if (gate.clusterA != from && gate.clusterB != from)
                continue;
            // Null states mean every gate is open, but with a vector present a gate past its count
            // is closed, because IsOpen answers false for it.
            if (states != nullptr && !states->IsOpen(g))
                continue;
            if (!IsBoxInFrustum(frustum, gate.box.min, gate.box.max))
                continue;
            const std::uint32_t to = gate.clusterA == from ? gate.clusterB : gate.clusterA;
            if (!reached[to])
            {
                reached[to] = true;
                stack[top++] = int(to);
            }
        }
    }
}
} // namespace

bool IndexList::Push(int value)
{
    if (m_Count >= m_Capacity)
        return false;
    m_Array[m_Count++] = value;
    return true;
}

void GateStateVector::SetGate(int gate, bool open)
{
    if (gate < 0 || gate >= m_GateCount)
        return;
    // The low five bits pick the bit and the rest pick the word: gate 37 is bit 5 of word 1.
    const std::uint32_t bit = 1u << (gate & 31);
    m_Words[gate >> 5] = open ? (m_Words[gate >> 5] | bit) : (m_Words[gate >> 5] & ~bit);
}

bool GateStateVector::IsOpen(int gate) const
{
    return gate >= 0 && gate < m_GateCount && ((m_Words[gate >> 5] >> (gate & 31)) & 1u) != 0;
}

void BuildFrustum(Frustum& frustum, const float m[16], const float position[3])
{
    // Row r of the matrix is (m[r], m[4 + r], m[8 + r], m[12 + r]).
    auto row = [m](int r, int k) { return m[4 * k + r]; };
    const int rows[6] = {0, 0, 1, 1, 2, 2};
    const float signs[6] = {1, -1, 1, -1, 1, -1};
    for (int p = 0; p < 6; ++p)
    {
        float v[4];
        // A clip-space point is inside when -w <= x <= w, and likewise for y and z, so each plane
        // is the fourth row plus or minus one of the others. With an identity matrix the first
        // plane is normal (1, 0, 0), distance 1, which keeps x >= -1.
        for (int k = 0; k < 4; ++k)
            v[k] = row(3, k) + signs[p] * row(rows[p], k);
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A row without direction becomes an all-zero plane, which rejects no box, instead of
        // dividing by zero.
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        frustum.planes[p] = {{v[0] * scale, v[1] * scale, v[2] * scale}, v[3] * scale};
    }
    frustum.planeCount = 6;
    for (int k = 0; k < 3; ++k)
        frustum.position[k] = position[k];
}

// BuildFrustum sets the count back to six, so extra planes must be added after it, and four fit.
bool AddFrustumPlane(Frustum& frustum, const Plane& plane)
{
    if (frustum.planeCount >= kMaxFrustumPlanes)
        return false;
    frustum.planes[frustum.planeCount++] = plane;
    return true;
}

// Tests, for each plane, only the corner farthest along the normal; if that one is behind, the
// whole box is. For normal (1, 0, 0) and distance 1, a box with x from -3 to -2 gives 1 - 2 = -1
// and is rejected, while -3 to 0 gives 1 and passes. A box outside near a frustum edge can still
// pass, so the answer errs towards visible.
bool IsBoxInFrustum(const Frustum& frustum, const float min[3], const float max[3])
{
    for (int p = 0; p < frustum.planeCount; ++p)
    {
        const Plane& plane = frustum.planes[p];
        float d = plane.distance;
        for (int k = 0; k < 3; ++k)
            d += plane.normal[k] * (plane.normal[k] >= 0.0f ? max[k] : min[k]);
        if (d < 0.0f)
            return false;
    }
    return true;
}

// Until a query has supplied a frustum, every box counts as visible.
bool OcclusionBuffer::IsBoxVisible(const float min[3], const float max[3]) const
{
    return !m_HasFrustum || IsBoxInFrustum(m_Frustum, min, max);
}

OcclusionBuffer* CreateOcclusionBuffer(void* memory, std::size_t size)
{
    if (!Fits(memory, size, sizeof(OcclusionBuffer), alignof(OcclusionBuffer)))
        return nullptr;
    return new (memory) OcclusionBuffer();
}

void DestroyOcclusionBuffer(OcclusionBuffer* buffer)
{
    if (buffer != nullptr)
        buffer->~OcclusionBuffer();
}

Query* CreateQuery(void* memory, std::size_t size, const Tome& tome)
{
    if (!Fits(memory, size, sizeof(Query), alignof(Query)))
        return nullptr;
    return new (memory) Query(tome);
}

void DestroyQuery(Query* query)
{
    if (query != nullptr)
        query->~Query();
}

void AttachGateStates(Query& query, const GateStateVector* states) { query.attached = states; }

void SetCallGateStates(Query& query, const GateStateVector* states) { query.perCall = states; }

// The lists are left unchanged when this fails, since capacities and work space are settled before
// either is reset. The flags and the last distance have no effect on the result.
int QueryFrustumVisibility(Query& query, std::uint32_t, Visibility& visibility, const Frustum& frustum, float)
{
    const Tome& tome = query.tome;
    IndexList* objects = visibility.GetObjectList();
    IndexList* clusterList = visibility.GetClusterList();
    const int clusters = tome.GetClusterCount();
    if (objects == nullptr || objects->GetCapacity() < tome.GetStaticObjectCount() ||
        (clusterList != nullptr && clusterList->GetCapacity() < clusters))
        return kQueryFailed;

    // Small tomes keep their work space on the stack.
    bool reachedOnStack[256];
    int stackOnStack[256];
    bool* reached = reachedOnStack;
    int* stack = stackOnStack;
    bool* reachedHeap = nullptr;
    int* stackHeap = nullptr;
    if (clusters > 256)
    {
        reached = reachedHeap = new (std::nothrow) bool[std::size_t(clusters)];
        stack = stackHeap = new (std::nothrow) int[std::size_t(clusters)];
        // One allocation may have succeeded, so both are released; delete[] ignores a null
        // pointer.
        if (reached == nullptr || stack == nullptr)
        {
            delete[] reachedHeap;
            delete[] stackHeap;
            return kQueryFailed;
        }
    }
    MarkReachable(query, frustum, reached, stack);

    objects->SetCount(0);
    for (int i = 0; i < tome.GetStaticObjectCount(); ++i)
    {
        const TomeObject& object = tome.GetObject(i);
        // kNoCluster has to be tested before the lookup, as it is not an index into the flags.
        // Other values were checked against the cluster count when the tome was loaded.
        const bool clusterOpen = object.cluster == kNoCluster || reached[object.cluster];
        if (clusterOpen && IsBoxInFrustum(frustum, object.box.min, object.box.max))
            objects->Push(i);
    }
    if (clusterList != nullptr)
    {
        clusterList->SetCount(0);
        for (int c = 0; c < clusters; ++c)
            if (reached[c])
                clusterList->Push(c);
    }
    if (OcclusionBuffer* buffer = visibility.GetBuffer())
        buffer->SetFrustum(frustum);
    delete[] reachedHeap;
    delete[] stackHeap;
    return kQueryOK;
}
} // namespace Occlusion
