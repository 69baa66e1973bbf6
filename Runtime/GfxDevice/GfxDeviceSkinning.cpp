// CPU skinning of the device base: one scheduler job per skinned mesh,
// writing into the mapped stream 0 of its destination buffer.
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/GfxDevice/SkinMeshInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Jobs/JobScheduler.h"

#include <deque>

struct GfxDevice::SkinningJobs
{
    struct Record
    {
        SkinMeshInfo info;
        VBO* destination = nullptr;
    };
    int group = -1;
    int capacity = 0;
    // A deque keeps every queued record where its job reads it.
    std::deque<Record> records;
};

void GfxDevice::BeginSkinning(int jobCount)
{
    if (m_SkinningJobs == nullptr)
        m_SkinningJobs = new SkinningJobs;
    SkinningJobs& jobs = *m_SkinningJobs;
    JobScheduler* scheduler = GetJobScheduler();
    jobs.group = scheduler != nullptr && jobCount > 0 ? scheduler->BeginGroup(jobCount) : -1;
    jobs.capacity = jobs.group >= 0 ? jobCount : 0;
}

bool GfxDevice::SkinMesh(const SkinMeshInfo& info, VBO* destination)
{
    if (m_SkinningJobs == nullptr)
        BeginSkinning(0);
    SkinningJobs& jobs = *m_SkinningJobs;
    MappedVertexStream mapped;
    if (destination != nullptr && !destination->MapVertexStream(mapped, 0))
    {
        SkinMeshInfo dropped = info;
        dropped.Release();
        return false;
    }
    SkinningJobs::Record& record = jobs.records.emplace_back();
    record.info = info;
    record.destination = destination;
    if (destination != nullptr)
        record.info.outVertices = static_cast<uint8_t*>(mapped.data);
    // Past the group's declared size, or without a scheduler, the job runs here.
    const bool queued = jobs.group >= 0 && int(jobs.records.size()) <= jobs.capacity &&
                        GetJobScheduler()->SubmitJob(jobs.group, &DeformSkinnedMeshJob, &record.info);
    if (!queued)
        DeformSkinnedMeshJob(&record.info);
    return true;
}

void GfxDevice::EndSkinning()
{
    if (m_SkinningJobs == nullptr)
        return;
    SkinningJobs& jobs = *m_SkinningJobs;
    if (jobs.group >= 0)
        GetJobScheduler()->WaitForGroup(jobs.group);
    jobs.group = -1;
    for (SkinningJobs::Record& record : jobs.records)
    {
        if (record.destination != nullptr)
            record.destination->UnmapVertexStream(0);
        record.info.Release();
    }
    jobs.records.clear();
}

void GfxDevice::DestroySkinningJobs()
{
    EndSkinning();
    delete m_SkinningJobs;
    m_SkinningJobs = nullptr;
}
