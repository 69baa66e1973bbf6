#pragma once
// Queries over a tome. Every object lives in caller memory: the query (up to
// kQueryMemorySize bytes), the occlusion buffer (kBufferMemorySize), index
// lists over caller arrays, and gate-state vectors over caller bytes (bit g
// set: gate g open). A static object is visible when its box is inside the
// frustum and its cluster is reachable from the camera's cluster through open
// gates inside the frustum; a camera outside every cluster reaches them all.
#include <cstddef>
#include <cstdint>

#include "Platform/Occlusion/OcclusionTome.h"

namespace Occlusion
{
constexpr std::size_t kQueryMemorySize = 102400;
constexpr std::size_t kBufferMemorySize = 67584;
constexpr int kQueryOK = 0;
constexpr int kQueryFailed = 5;
constexpr int kMaxFrustumPlanes = 10;

struct Plane
{
    float normal[3];
    float distance; // dot(normal, p) + distance >= 0 inside
};

class IndexList
{
public:
    IndexList(int* array, int capacity) : m_Array(array), m_Capacity(capacity) {}
    int* GetArray() const { return m_Array; }
    int GetCapacity() const { return m_Capacity; }
    int GetCount() const { return m_Count; }
    void SetCount(int count) { m_Count = count < 0 ? 0 : (count > m_Capacity ? m_Capacity : count); }
    bool Push(int value);

private:
    int* m_Array;
    int m_Capacity;
    int m_Count = 0;
};

class GateStateVector
{
public:
    // `bytes` holds GetGateStateBufferSize bytes, zeroed by the caller.
    GateStateVector(void* bytes, int gateCount) : m_Words(static_cast<std::uint32_t*>(bytes)), m_GateCount(gateCount) {}
    void SetGate(int gate, bool open);
    bool IsOpen(int gate) const;
    int GetGateCount() const { return m_GateCount; }

private:
    std::uint32_t* m_Words;
    int m_GateCount;
};

struct Frustum
{
    Plane planes[kMaxFrustumPlanes];
    int planeCount = 0;
    float position[3] = {0, 0, 0};
};
// The six planes of a column-major world-to-clip matrix (left, right,
// bottom, top, near, far, normalised) and the camera position.
void BuildFrustum(Frustum& frustum, const float worldToClip[16], const float position[3]);
// Adds a plane after the six; false when the frustum is full.
bool AddFrustumPlane(Frustum& frustum, const Plane& plane);
bool IsBoxInFrustum(const Frustum& frustum, const float min[3], const float max[3]);

// Answers box tests for the dynamic objects of a cull: by the last frustum
// the query wrote into it.
class OcclusionBuffer
{
public:
    bool IsBoxVisible(const float min[3], const float max[3]) const;
    void SetFrustum(const Frustum& frustum) { m_Frustum = frustum; m_HasFrustum = true; }

private:
    Frustum m_Frustum;
    bool m_HasFrustum = false;
};
OcclusionBuffer* CreateOcclusionBuffer(void* memory, std::size_t size);
void DestroyOcclusionBuffer(OcclusionBuffer* buffer);

class Visibility
{
public:
    Visibility(IndexList* objects, OcclusionBuffer* buffer) : m_Objects(objects), m_Buffer(buffer) {}
    void SetClusterList(IndexList* clusters) { m_Clusters = clusters; }
    IndexList* GetObjectList() const { return m_Objects; }
    OcclusionBuffer* GetBuffer() const { return m_Buffer; }
    IndexList* GetClusterList() const { return m_Clusters; }

private:
    IndexList* m_Objects;
    OcclusionBuffer* m_Buffer;
    IndexList* m_Clusters = nullptr;
};

class Query;
// Null when the memory is too small or misaligned.
Query* CreateQuery(void* memory, std::size_t size, const Tome& tome);
void DestroyQuery(Query* query);
// The query's own gate states (null: every gate open).
void AttachGateStates(Query& query, const GateStateVector* states);
// States for the next queries instead of the attached ones (null: attached).
void SetCallGateStates(Query& query, const GateStateVector* states);
// Fills the visibility's object list with the visible static objects (and
// its cluster list, when set, with the reachable clusters) and gives its
// buffer the frustum. kQueryFailed when a list is too small for the tome.
int QueryFrustumVisibility(Query& query, std::uint32_t flags, Visibility& visibility, const Frustum& frustum,
                           float lastDistance);
} // namespace Occlusion
