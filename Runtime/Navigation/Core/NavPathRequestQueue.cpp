/*
 * Runs queued path searches one after another on a single shared query and spreads their cost over
 * updates. After init, request parks the inputs in a free slot and returns its handle; update then
 * moves m_cursor round the slots, starts the search of the slot it meets and feeds it iterations.
 * The query holds one search at a time, so the cursor stays on a slot until its search ends. The
 * owner polls with getRequestStatus and takes the path with getPathResult, which frees the slot.
 */
#include "Runtime/Navigation/Core/NavPathRequestQueue.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMemory.h"

#include <algorithm>
#include <cstring>

namespace
{
// Status 0 means queued but not begun; success and failure both count as finished.
bool RequestFinished(dtStatusCode status) { return status != 0 && !dtStatusInProgress(status); }
} // namespace

void dtPathRequestQueue::releaseAll()
{
    for (Slot& slot : m_slots)
    {
        navFree(slot.path);
        slot = Slot();
    }
    dtNavMeshQuery::destroy(m_query);
    m_query = nullptr;
    m_maxPathSize = 0;
}

bool dtPathRequestQueue::init(int maxPath, int maxSearchNodes, const dtNavMesh* mesh)
{
    // Releasing before the checks means a refused init leaves an empty queue. m_nextHandle keeps
    // counting, so a second init does not start handing out old handles again.
    releaseAll();
    if (maxPath <= 0 || mesh == nullptr)
        return false;
    m_query = dtNavMeshQuery::create(mesh, maxSearchNodes);
    if (m_query == nullptr)
        return false;
    m_mesh = mesh;
    for (Slot& slot : m_slots)
    {
        slot.path = static_cast<dtPolyRef*>(navAlloc(sizeof(dtPolyRef) * size_t(maxPath)));
        if (slot.path == nullptr)
        {
            releaseAll();
            return false;
        }
    }
    m_maxPathSize = maxPath;
    m_cursor = 0;
    return true;
}

uint32_t dtPathRequestQueue::request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                     const float* endPos, const dtQueryFilter* filter)
{
    if (m_query == nullptr)
        return 0;
    for (Slot& slot : m_slots)
    {
        if (slot.handle != 0)
            continue;
        slot.handle = m_nextHandle++;
        // 0 marks a free slot, so the counter skips it when it wraps: after 0xFFFFFFFF comes 1.
        if (m_nextHandle == 0)
            m_nextHandle = 1;
        dtCopy(slot.startPos, startPos);
        dtCopy(slot.endPos, endPos);
        slot.startRef = startRef;
        slot.endRef = endRef;
        // The search keeps a pointer to the filter across updates, so it gets the slot's own copy,
        // not the caller's object.
        slot.filter = filter ? *filter : dtQueryFilter();
        slot.pathCount = 0;
        slot.status = 0;
        slot.keepAlive = 0;
        return slot.handle;
    }
    return 0;
}

void dtPathRequestQueue::update(int budget)
{
    if (m_query == nullptr)
        return;
    for (int visit = 0; visit < kSlotCount; ++visit)
    {
        Slot& slot = m_slots[m_cursor % kSlotCount];
        if (slot.handle == 0)
        {
            ++m_cursor;
            continue;
        }
        if (RequestFinished(slot.status))
        {
            // With kKeepAliveUpdates at 2, the first two visits count up and the third frees the
            // slot.
            if (slot.keepAlive >= kKeepAliveUpdates)
                slot.handle = 0, slot.status = 0;
            else
                ++slot.keepAlive;
            ++m_cursor;
            continue;
        }
        if (slot.status == 0)
        {
            slot.status = m_query->beginPathSearch(slot.startRef, slot.endRef, slot.startPos, slot.endPos, &slot.filter);
            slot.meshVersion = m_mesh->version();
        }
        if (dtStatusInProgress(slot.status))
        {
            int iterations = 0;
            slot.status = m_query->continuePathSearch(budget, &iterations);
            budget -= iterations;
        }
        if (dtStatusSucceeded(slot.status))
            slot.status = m_query->finishPathSearch(slot.path, &slot.pathCount, m_maxPathSize);
        // A spent budget leaves the cursor here, so the next update resumes this search instead of
        // beginning another, which would wipe the query's state.
        if (budget <= 0)
            break;
        ++m_cursor;
    }
}

dtPathRequestQueue::Slot* dtPathRequestQueue::slotOf(uint32_t handle)
{
    // Free slots hold handle 0, so a lookup of 0 must not match them.
    for (Slot& slot : m_slots)
        if (handle != 0 && slot.handle == handle)
            return &slot;
    return nullptr;
}

const dtPathRequestQueue::Slot* dtPathRequestQueue::slotOf(uint32_t handle) const
{
    return const_cast<dtPathRequestQueue*>(this)->slotOf(handle);
}

dtStatusCode dtPathRequestQueue::getRequestStatus(uint32_t handle) const
{
    const Slot* slot = slotOf(handle);
    return slot ? slot->status : kDtFailure;
}

void dtPathRequestQueue::markStale(uint32_t handle)
{
    Slot* slot = slotOf(handle);
    // A slot not yet begun needs no mark, since update stamps the version when its search starts.
    if (slot != nullptr && dtStatusInProgress(slot->status))
        slot->meshVersion = 0;
}

dtStatusCode dtPathRequestQueue::getPathResult(uint32_t handle, dtPolyRef* path, int* count, int32_t* meshVersion,
                                               int capacity)
{
    Slot* slot = slotOf(handle);
    if (slot == nullptr)
        return kDtFailure;
    slot->handle = 0;
    slot->status = 0;
    const int n = std::clamp(int(slot->pathCount), 0, std::max(capacity, 0));
    std::memcpy(path, slot->path, sizeof(dtPolyRef) * size_t(n));
    *count = n;
    if (meshVersion)
        *meshVersion = slot->meshVersion;
    return kDtSuccess;
}
