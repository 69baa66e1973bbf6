#pragma once
// dtPathRequestQueue: up to eight path searches that share one query and a
// per-update iteration budget. A finished result waits for its owner for a
// few updates and is then dropped.
#include "Runtime/Navigation/Core/NavMeshQuery.h"

class dtPathRequestQueue
{
public:
    static constexpr int kSlotCount = 8;
    static constexpr int kKeepAliveUpdates = 2;

    dtPathRequestQueue() = default;
    dtPathRequestQueue(const dtPathRequestQueue&) = delete;
    dtPathRequestQueue& operator=(const dtPathRequestQueue&) = delete;
    ~dtPathRequestQueue() { releaseAll(); }

    bool init(int maxPath, int maxSearchNodes, const dtNavMesh* mesh);
    // 0 when every slot is taken.
    uint32_t request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                     const dtQueryFilter* filter);
    void update(int budget);
    void setHeightQuery(const dtHeightQuery* heightQuery)
    {
        if (m_query)
            m_query->setHeightQuery(heightQuery);
    }
    dtStatusCode getRequestStatus(uint32_t handle) const;
    void markStale(uint32_t handle);
    dtStatusCode getPathResult(uint32_t handle, dtPolyRef* path, int* count, int32_t* meshVersion, int capacity);

private:
    struct Slot
    {
        uint32_t handle = 0;
        float startPos[3] = {};
        float endPos[3] = {};
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        dtPolyRef* path = nullptr;
        int32_t pathCount = 0;
        dtStatusCode status = 0;
        int32_t keepAlive = 0;
        int32_t meshVersion = 0;
        dtQueryFilter filter;
    };

    void releaseAll();
    Slot* slotOf(uint32_t handle);
    const Slot* slotOf(uint32_t handle) const;

    Slot m_slots[kSlotCount];
    uint32_t m_nextHandle = 1;
    int32_t m_maxPathSize = 0;
    uint32_t m_cursor = 0;
    const dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
};
