/*
 * Keeps the one updater and network provider of the process and drives the listed animations.
 * RunAnimationUpdater serves as both player-loop passes; Update itself picks the list by asking
 * the time manager whether a fixed step is running. Initialization must come before the first Add,
 * and cleanup withdraws both registrations.
 */
#include "Runtime/Animation/AnimationUpdater.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
AnimationUpdater* gAnimationUpdater = nullptr;
AnimationStateNetworkProvider* gAnimationStateNetworkProvider = nullptr;

void RunAnimationUpdater()
{
    if (gAnimationUpdater != nullptr)
        gAnimationUpdater->Update();
}
} // namespace

AnimationUpdater::~AnimationUpdater()
{
    m_FrameList.Clear();
    m_PhysicsList.Clear();
}

void AnimationUpdater::Add(Animation& animation, bool physics)
{
    (physics ? m_PhysicsList : m_FrameList).PushBack(animation.GetUpdaterLink());
}

void AnimationUpdater::Update()
{
    const TimeManager& timeManager = GetTimeManager();
    const double time = timeManager.GetCurTime();
    OwnerList<Animation>& list = timeManager.IsInsideFixedStep() ? m_PhysicsList : m_FrameList;
    OwnerList<Animation> pending;
    // PushBack must take the node out of its old list, or this loop would never end. Emptying the
    // list first means that a component added during the pass lands in list, not in pending, and
    // so is not visited.
    while (!list.IsEmpty())
        pending.PushBack(*list.head.next);
    // Members not reached when an update throws leave the updater.
    struct LeaveUnreached
    {
        OwnerList<Animation>& pending;
        ~LeaveUnreached() { pending.Clear(); }
    } leave{pending};
    while (!pending.IsEmpty())
    {
        OwnerListNode<Animation>& node = *pending.head.next;
        // The node goes back before its update runs, so a component that removes itself or throws
        // is already in its normal list and not in pending.
        list.PushBack(node);
        node.owner->UpdateStates(time);
    }
}

void InitializeAnimationUpdater()
{
    gAnimationUpdater = new AnimationUpdater();
    if (auto install = GetEngineHooks().installLegacyAnimationPasses)
        install(&RunAnimationUpdater, &RunAnimationUpdater);
    gAnimationStateNetworkProvider = new AnimationStateNetworkProvider();
    SetIAnimationStateNetworkProvider(gAnimationStateNetworkProvider);
}

void CleanupAnimationUpdater()
{
    delete gAnimationUpdater;
    gAnimationUpdater = nullptr;
    if (auto install = GetEngineHooks().installLegacyAnimationPasses)
        install(nullptr, nullptr);
    delete gAnimationStateNetworkProvider;
    gAnimationStateNetworkProvider = nullptr;
    SetIAnimationStateNetworkProvider(nullptr);
}

AnimationUpdater* GetAnimationUpdater() { return gAnimationUpdater; }
