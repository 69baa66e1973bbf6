/*
 * Runs the cloth simulation for a frame in two halves. The first smooths the frame time, calls the
 * skinning hook, releases scenes without cloths and starts one simulation for each remaining
 * scene, as a job or inline. The second waits for the jobs and calls the finishing hook. The jobs
 * read the same shared hook table, so it must not be replaced between the halves.
 */
#include "Runtime/Physics/ClothStep.h"

#include <algorithm>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
constexpr int kMaxClothScenes = 32;
ClothStepServices gClothServices;

void* SimulateClothScene(void* data)
{
    const ClothSceneJob& job = *static_cast<ClothSceneJob*>(data);
    PhysicsKit::Scene& scene = *job.scene;
    scene.SetGravity(ToKit(job.gravity * job.scale));
    for (int i = 0; i < scene.GetClothCount(); ++i)
    {
        PhysicsKit::Cloth& cloth = *scene.GetCloth(i);
        const PhysicsKit::Vec3 a = cloth.GetExternalAcceleration();
        cloth.SetExternalAcceleration({a.x * job.scale, a.y * job.scale, a.z * job.scale});
    }
    scene.Simulate(job.deltaTime);
    scene.FlushStream();
    // The results have to be in before the write-back below hands each cloth to its hook.
    scene.FetchResults();
    if (gClothServices.writeBack)
        for (int i = 0; i < scene.GetClothCount(); ++i)
            gClothServices.writeBack(*scene.GetCloth(i));
    return nullptr;
}
} // namespace

void ForgetClothsOfScene(PhysicsKit::Scene& scene)
{
    if (gClothServices.sceneGoing == nullptr)
        return;
    // Each owner releases its cloth, so take them from the back.
    while (scene.GetClothCount() > 0)
    {
        PhysicsKit::Cloth& cloth = *scene.GetCloth(scene.GetClothCount() - 1);
        gClothServices.sceneGoing(cloth);
        // If the hook left the cloth in place, it is released here; otherwise the count would
        // never fall and the loop would not end. Only the address is compared, since the cloth may
        // already be gone.
        if (scene.GetClothCount() > 0 && scene.GetCloth(scene.GetClothCount() - 1) == &cloth)
            scene.ReleaseCloth(cloth);
    }
}

// 1 processor gives 1 slot, 2 give 8, and 8 or more give 32.
int ClothSceneSlotCount(int processors) { return processors < 2 ? 1 : std::min(4 * processors, kMaxClothScenes); }

void SetClothStepServices(const ClothStepServices& services) { gClothServices = services; }
const ClothStepServices& GetClothStepServices() { return gClothServices; }

// A previous value of zero means no history yet. With 0.02 before and a frame of 0.03 the result
// is 0.0201, so one slow frame barely shows.
float SmoothClothDeltaTime(float previous, float frameDelta)
{
    return previous == 0.0f ? frameDelta : 0.01f * frameDelta + 0.99f * previous;
}

void PhysicsManager::BeginClothUpdate()
{
    m_ClothDeltaTime = SmoothClothDeltaTime(m_ClothDeltaTime, GetTimeManager().GetDeltaTime());
    std::vector<PhysicsKit::Scene*>& slots = GetClothSceneSlots();
    if (slots.empty() || GetPhysicsSDK() == nullptr)
        return;
    if (gClothServices.prepareSkinnedMeshes)
        gClothServices.prepareSkinnedMeshes();
    JobScheduler* scheduler = GetJobScheduler();
    // A group of -1 means no scheduler, and the scenes are then simulated inline below.
    m_ClothJobGroup = scheduler ? scheduler->BeginGroup(int(slots.size())) : -1;
    // Makes gravity times the step equal gravity times the fixed step: fixed 0.02 over smoothed
    // 0.01 gives a scale of 2.
    const float scale = m_ClothDeltaTime > 0.0f ? GetTimeManager().GetFixedDeltaTime() / m_ClothDeltaTime : 1.0f;
    m_ClothJobs.clear();
    m_ClothJobs.reserve(slots.size());
    for (PhysicsKit::Scene*& slot : slots)
    {
        if (slot == nullptr)
            continue;
        if (slot->GetClothCount() == 0)
        {
            GetPhysicsSDK()->ReleaseScene(*slot);
            slot = nullptr;
            continue;
        }
        m_ClothJobs.push_back({slot, m_ClothDeltaTime, scale, m_Gravity});
    }
    // Jobs receive pointers into m_ClothJobs, so submission starts only once the vector is
    // complete; growing it later could move the elements.
    for (ClothSceneJob& job : m_ClothJobs)
        if (m_ClothJobGroup < 0 || !scheduler->SubmitJob(m_ClothJobGroup, &SimulateClothScene, &job))
            SimulateClothScene(&job);
}

void PhysicsManager::EndClothUpdate()
{
    // Waiting must come before the clear, because running jobs still read their entries.
    if (m_ClothJobGroup >= 0)
        GetJobScheduler()->WaitForGroup(m_ClothJobGroup);
    m_ClothJobGroup = -1;
    m_ClothJobs.clear();
    if (gClothServices.finishSkinnedMeshes && !GetClothSceneSlots().empty() && GetPhysicsSDK() != nullptr)
        gClothServices.finishSkinnedMeshes();
}

void PhysicsClothUpdate()
{
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    if (manager == nullptr || GetPhysicsSDK() == nullptr)
        return;
    manager->BeginClothUpdate();
    manager->EndClothUpdate();
}
