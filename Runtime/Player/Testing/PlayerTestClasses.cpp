/*
 * Supplies the engine classes whose calls player tests observe. Once a behaviour is added to its
 * managers, their passes call its update methods, and the message handlers append to the same
 * trace those methods write. The trace is one process-wide list that nothing here clears, so
 * entries of an earlier test stay until a test empties it.
 */
#include "Runtime/Player/Testing/PlayerTestClasses.h"

#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Input/InputManager.h"

bool TracingBehaviour::cancelQuit = false;

std::vector<std::string>& PlayerTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

// Registered under the name of the borrowed class row, not under the C++ class name.
void TracingBehaviour::RegisterClass() { RegisterObjectClass<TracingBehaviour>("OffMeshLink", false); }

void TracingBehaviour::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnApplicationPause,
        [](Object*, int, MessageData& data) { PlayerTrace().push_back(data.GetBool() ? "Pause:true" : "Pause:false"); },
        kOnApplicationPause.parameterClassId);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnApplicationFocus,
        [](Object*, int, MessageData& data) { PlayerTrace().push_back(data.GetBool() ? "Focus:true" : "Focus:false"); },
        kOnApplicationFocus.parameterClassId);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnApplicationQuit,
        [](Object*, int, MessageData&) {
            // Recorded before the cancel below, so a cancelled quit still shows in the trace.
            PlayerTrace().push_back("Quit");
            // Without an input manager there is no request to clear, and the flag has no effect.
            if (cancelQuit)
                if (Object* input = GetGameManagerIfExists(ManagerContext::kInputManager))
                    static_cast<InputManager*>(input)->SetQuitRequested(false);
        },
        kOnApplicationQuit.parameterClassId);
}

void TracingBehaviour::AddToManager()
{
    // Three separate nodes let one behaviour stand in the update, fixed and late lists at the same
    // time.
    GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
}

void TracingBehaviour::RemoveFromManager()
{
    // Removal needs just the node, not the manager it was added to.
    BaseBehaviourManager::RemoveBehaviour(m_UpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_FixedNode);
    BaseBehaviourManager::RemoveBehaviour(m_LateNode);
}

void CountingBehaviour::RegisterClass() { RegisterObjectClass<CountingBehaviour>("NavMeshObstacle", false); }

void CountingBehaviour::AddToManager() { GetBehaviourManager().AddBehaviour(m_UpdateNode, 0); }

void CountingBehaviour::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(m_UpdateNode); }

void RegisterPlayerTestClasses()
{
    // Only the tracing class passes an initializer, because only it has message handlers to
    // register.
    RegisterClassImplementation(MakeClassImplementation<TracingBehaviour>(&TracingBehaviour::InitializeClass));
    RegisterClassImplementation(MakeClassImplementation<CountingBehaviour>());
}
