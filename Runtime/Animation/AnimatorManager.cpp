#include "Runtime/Animation/AnimatorManager.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace
{
AnimatorManager* gAnimatorManager = nullptr;

// An animator of a pass, with its instance ID: a script called between the
// steps may destroy it, and then the ID no longer leads to it.
struct PassAnimator
{
    Animator* animator;
    int instanceID;
};

Animator* StillBound(const PassAnimator& entry)
{
    if (Object::IDToPointer(entry.instanceID) != entry.animator)
        return nullptr;
    return entry.animator->IsBound() ? entry.animator : nullptr;
}

// A script step runs only for an animator still bound and still enabled.
Animator* StillRunning(const PassAnimator& entry)
{
    Animator* animator = StillBound(entry);
    return animator != nullptr && animator->GetEnabled() ? animator : nullptr;
}

// A run of animators that one job takes in list order.
struct AnimatorJobBatch
{
    JobFunction job = nullptr;
    Animator* const* first = nullptr;
    std::size_t count = 0;
};

void* RunAnimatorJobBatch(void* data)
{
    const AnimatorJobBatch& batch = *static_cast<const AnimatorJobBatch*>(data);
    for (std::size_t i = 0; i < batch.count; ++i)
        batch.job(batch.first[i]);
    return nullptr;
}

// At least this many animators per job: waking a worker and waiting for it
// costs about as long as a hundred small animators take, so a frame of
// fewer than two batches' worth runs on the calling thread alone.
constexpr std::size_t kMinAnimatorsPerJob = 128;

// The still-bound animators in jobs on the scheduler, waited for; inline
// when there is no scheduler, no worker or no free group. Each animator's
// job touches only that animator, so the results do not depend on batching.
void RunAnimatorJobs(const std::vector<PassAnimator>& animators, JobFunction job)
{
    std::vector<Animator*> bound;
    bound.reserve(animators.size());
    for (const PassAnimator& entry : animators)
        if (Animator* animator = StillBound(entry))
            bound.push_back(animator);
    JobScheduler* scheduler = GetJobScheduler();
    // One job for each thread (the waiting one helps), each with enough work.
    const std::size_t threads = scheduler != nullptr ? std::size_t(scheduler->GetWorkerCount()) + 1 : 1;
    const std::size_t perJob = std::max(kMinAnimatorsPerJob, (bound.size() + threads - 1) / threads);
    const std::size_t batchCount = (bound.size() + perJob - 1) / perJob;
    const int group = scheduler != nullptr && scheduler->GetWorkerCount() > 0 && batchCount > 1
                          ? scheduler->BeginGroup(int(batchCount))
                          : -1;
    if (group < 0)
    {
        for (Animator* animator : bound)
            job(animator);
        return;
    }
    std::vector<AnimatorJobBatch> batches(batchCount);
    for (std::size_t b = 0; b < batchCount; ++b)
    {
        const std::size_t begin = b * perJob;
        batches[b] = {job, bound.data() + begin, std::min(perJob, bound.size() - begin)};
        if (!scheduler->SubmitJob(group, &RunAnimatorJobBatch, &batches[b]))
            RunAnimatorJobBatch(&batches[b]);
    }
    scheduler->WaitForGroup(group);
}

void RunFixedStepFirstPass()
{
    if (gAnimatorManager != nullptr)
        gAnimatorManager->FixedStepFirstPass();
}
void RunFixedStepSecondPass()
{
    if (gAnimatorManager != nullptr)
        gAnimatorManager->FixedStepSecondPass();
}
void RunFrameFirstPass()
{
    if (gAnimatorManager != nullptr)
        gAnimatorManager->FrameFirstPass();
}
void RunFrameSecondPass()
{
    if (gAnimatorManager != nullptr)
        gAnimatorManager->FrameSecondPass();
}

void AppendToList(std::vector<Animator*>& list, Animator& animator, int& index)
{
    index = int(list.size());
    list.push_back(&animator);
}

void RemoveFromList(std::vector<Animator*>& list, int& index, bool fixedStep)
{
    if (index < 0)
        return;
    RUVOV_ASSERT(std::size_t(index) < list.size());
    Animator* last = list.back();
    list[std::size_t(index)] = last;
    (fixedStep ? last->m_FixedUpdateListIndex : last->m_UpdateListIndex) = index;
    list.pop_back();
    index = -1;
}
} // namespace

bool ShouldRunFramePasses(float deltaTime, float timeScale, double unscaledDeltaTime)
{
    return deltaTime > 0.0f || (std::fabs(timeScale) < 1e-6f && float(unscaledDeltaTime) > 0.0f);
}

void AnimatorManager::AddAnimator(Animator& animator)
{
    if (animator.m_UpdateMode == Animator::kUpdateFixedStep)
    {
        if (animator.m_FixedUpdateListIndex == -1)
            AppendToList(m_FixedStepList, animator, animator.m_FixedUpdateListIndex);
    }
    else if (animator.m_UpdateListIndex == -1)
        AppendToList(m_FrameList, animator, animator.m_UpdateListIndex);
}

void AnimatorManager::RemoveAnimator(Animator& animator)
{
    RemoveFromList(m_FrameList, animator.m_UpdateListIndex, false);
    RemoveFromList(m_FixedStepList, animator.m_FixedUpdateListIndex, true);
}

void AnimatorManager::FixedStepFirstPass()
{
    const float fixedDelta = GetTimeManager().GetFixedDeltaTime();
    if (!m_FixedStepList.empty() && fixedDelta != 0.0f)
        EvaluateAnimators(m_FixedStepList.data(), m_FixedStepList.size(), fixedDelta, true, false, 0.0f);
}

void AnimatorManager::FixedStepSecondPass()
{
    const float fixedDelta = GetTimeManager().GetFixedDeltaTime();
    if (!m_FixedStepList.empty() && fixedDelta != 0.0f)
        EvaluateAnimators(m_FixedStepList.data(), m_FixedStepList.size(), fixedDelta, false, true, 0.0f);
}

void AnimatorManager::FrameFirstPass()
{
    const TimeManager& time = GetTimeManager();
    if (!m_FrameList.empty() && ShouldRunFramePasses(time.GetDeltaTime(), time.GetTimeScale(), time.GetUnscaledDeltaTime()))
        EvaluateAnimators(m_FrameList.data(), m_FrameList.size(), time.GetDeltaTime(), true, false,
                          float(time.GetUnscaledDeltaTime()));
}

void AnimatorManager::FrameSecondPass()
{
    const TimeManager& time = GetTimeManager();
    if (!m_FrameList.empty() && ShouldRunFramePasses(time.GetDeltaTime(), time.GetTimeScale(), time.GetUnscaledDeltaTime()))
        EvaluateAnimators(m_FrameList.data(), m_FrameList.size(), time.GetDeltaTime(), false, true,
                          float(time.GetUnscaledDeltaTime()));
}

void AnimatorManager::EvaluateAnimators(Animator* const* animators, std::size_t count, float deltaTime, bool firstPass,
                                        bool secondPass, float unscaledDeltaTime)
{
    const std::vector<Animator*> copy(animators, animators + count);
    if (firstPass)
        FirstPass(copy, deltaTime, unscaledDeltaTime);
    if (secondPass)
        SecondPass(copy, deltaTime);
}

void AnimatorManager::FirstPass(const std::vector<Animator*>& animators, float deltaTime, float unscaledDeltaTime)
{
    std::vector<PassAnimator> bound;
    bound.reserve(animators.size());
    for (Animator* animator : animators)
        if (animator->EnsureRuntime())
            bound.push_back({animator, animator->GetInstanceID()});
    for (const PassAnimator& entry : bound)
        entry.animator->PrepareDeltaTime(deltaTime, unscaledDeltaTime);
    RunAnimatorJobs(bound, &Animator::EvaluateControllerJob);
    for (const PassAnimator& entry : bound)
        if (Animator* animator = StillRunning(entry))
            animator->FireAnimationEvents();
    for (const PassAnimator& entry : bound)
        if (Animator* animator = StillRunning(entry))
            animator->ApplyRootMotion();
}

namespace
{
// The write jobs of the listed animators; those that share a transform with
// another animator write on the main thread, in list order.
void RunWriteJobs(const std::vector<PassAnimator>& animators)
{
    std::vector<PassAnimator> alone;
    alone.reserve(animators.size());
    for (const PassAnimator& entry : animators)
        if (!entry.animator->SharesTransforms())
            alone.push_back(entry);
    RunAnimatorJobs(alone, &Animator::WriteValuesJob);
    for (const PassAnimator& entry : animators)
        if (Animator* animator = StillBound(entry); animator != nullptr && animator->SharesTransforms())
            Animator::WriteValuesJob(animator);
}

// Retarget, IK and skeleton for every humanoid, then once more after each
// layer's "OnAnimatorIK" for the humanoids whose layer asks for it.
void RunHumanoidSteps(const std::vector<PassAnimator>& humanoids, std::uint32_t layerCount)
{
    RunAnimatorJobs(humanoids, &Animator::RetargetJob);
    RunAnimatorJobs(humanoids, &Animator::IKJob);
    RunWriteJobs(humanoids);
    for (std::uint32_t layer = 0; layer < layerCount; ++layer)
    {
        for (const PassAnimator& entry : humanoids)
        {
            Animator* animator = StillBound(entry);
            const bool pass = animator != nullptr && animator->HasIKPass(layer);
            if (pass)
                animator->SendAnimatorIK(int(layer));
            // The script may have cleared the runtime.
            if (animator != nullptr && animator->IsBound())
                animator->SetWriteFlag(pass, pass);
        }
        RunAnimatorJobs(humanoids, &Animator::IKJob);
        RunWriteJobs(humanoids);
    }
}
} // namespace

void AnimatorManager::SecondPass(const std::vector<Animator*>& animators, float deltaTime)
{
    std::vector<PassAnimator> visible;
    visible.reserve(animators.size());
    std::vector<PassAnimator> humanoids;
    humanoids.reserve(animators.size());
    std::uint32_t layerCount = 0;
    for (Animator* animator : animators)
    {
        if (!animator->EnsureRuntime() || !animator->IsVisible())
            continue;
        const bool humanoid = animator->IsHumanoid();
        // An animator that writes nothing has nothing for a job to do.
        animator->SetWriteFlag(animator->HasWriteStep(), humanoid);
        visible.push_back({animator, animator->GetInstanceID()});
        if (humanoid)
            humanoids.push_back(visible.back());
        layerCount = std::max(layerCount, animator->GetLayerCount());
    }
    if (!humanoids.empty())
        RunHumanoidSteps(humanoids, layerCount);
    RunWriteJobs(visible);
    for (const PassAnimator& entry : visible)
        if (Animator* animator = StillBound(entry))
            animator->FinishWrites(deltaTime);
}

void InitializeAnimatorManager()
{
    RUVOV_ASSERT(gAnimatorManager == nullptr);
    gAnimatorManager = new AnimatorManager();
    if (auto install = GetEngineHooks().installAnimatorPasses)
        install(
            AnimatorLoopHooks{&RunFixedStepFirstPass, &RunFixedStepSecondPass, &RunFrameFirstPass, &RunFrameSecondPass});
}

void CleanupAnimatorManager()
{
    if (auto install = GetEngineHooks().installAnimatorPasses)
        install(AnimatorLoopHooks{});
    delete gAnimatorManager;
    gAnimatorManager = nullptr;
}

AnimatorManager* GetAnimatorManager() { return gAnimatorManager; }
