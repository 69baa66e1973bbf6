#pragma once
// The process-wide lists of legacy animation components: those updated once
// per frame and those updated in every fixed step (they animate physics).
// The player loop's legacy-animation hook runs the list of the current step.
#include "Runtime/Utilities/OwnerList.h"

class Animation;

class AnimationUpdater
{
public:
    ~AnimationUpdater();

    // Appends the component to the physics or the frame list.
    void Add(Animation& animation, bool physics);
    // Updates every member of the current step's list with the time
    // manager's time. A member removed meanwhile is skipped; one added
    // meanwhile waits for the next pass.
    void Update();

    OwnerList<Animation>& GetFrameList() { return m_FrameList; }
    OwnerList<Animation>& GetPhysicsList() { return m_PhysicsList; }

private:
    OwnerList<Animation> m_FrameList;
    OwnerList<Animation> m_PhysicsList;
};

// Creates the updater, hands the player loop its two legacy-animation
// passes (EngineHooks) and registers the network provider.
void InitializeAnimationUpdater();
void CleanupAnimationUpdater();
AnimationUpdater* GetAnimationUpdater();
