/*
 * Drives one frame by calling the behaviour managers in a fixed order and running the delayed
 * calls due after each stage. OnGUI has no manager here, so its behaviours are gathered from the
 * default GUI list.
 */
#include "Runtime/Mono/ScriptFrameDriver.h"
#include <vector>
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"

namespace
{
void RunDelayedCalls(int mask)
{
    // Without a delayed call manager the stage is skipped.
    if (GetGameManagerIfExists(ManagerContext::kDelayedCallManager))
        GetDelayedCallManager().Update(mask);
}

// By instance ID: an OnGUI may destroy behaviours further down the list.
void DispatchOnGUI()
{
    std::vector<int> ids;
    BehaviourList& list = GetBehaviourGUIHooks().DefaultList();
    for (BehaviourListNode* node = list.Front(); node != list.End(); node = node->next)
        ids.push_back(node->owner->GetInstanceID());
    // Each ID is looked up again just before its call, so a behaviour destroyed by an earlier
    // OnGUI is passed over. The class ID check guards the cast.
    for (int id : ids)
        if (Object* object = Object::IDToPointer(id))
            if (object->GetClassID() == MonoBehaviour::kClassID)
                static_cast<MonoBehaviour*>(object)->DispatchOnGUI(1, 0);
}
} // namespace

void RunScriptFrame(int fixedSteps)
{
    RunDelayedCalls(kRunAtFrameStart);
    // With fixedSteps of 2 the fixed update and its delayed calls run twice in alternation; with 0
    // neither runs.
    for (int step = 0; step < fixedSteps; ++step)
    {
        GetFixedBehaviourManager().Update();
        RunDelayedCalls(kRunInFixedStep);
    }
    GetBehaviourManager().Update();
    RunDelayedCalls(kRunAfterUpdate);
    GetLateBehaviourManager().Update();
    // The same mask runs again, so calls queued during LateUpdate need not wait for the next
    // frame.
    RunDelayedCalls(kRunAfterUpdate);
    DispatchOnGUI();
    RunDelayedCalls(kRunAtEndOfFrame);
}
