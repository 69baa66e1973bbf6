#pragma once
// Engine classes for player tests, registered through the start-up's class
// hook: a behaviour that records its calls and the application messages into
// one trace, and a counting behaviour for the loop benchmark.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"
#include "Runtime/Core/Lifecycle/BehaviourPassRuns.h"

#include <string>
#include <vector>

// Everything heard this test, in order ("Update", "hook:uiEarlyFrame", ...).
std::vector<std::string>& PlayerTrace();

class TracingBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = 191; // a concrete behaviour row no engine class of the player uses
    using Super = Behaviour;

    TracingBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    // The handlers of OnApplicationPause, OnApplicationFocus and OnApplicationQuit.
    static void InitializeClass();

    void Update() override { PlayerTrace().push_back("Update"); }
    void FixedUpdate() override { PlayerTrace().push_back("FixedUpdate"); }
    void LateUpdate() override { PlayerTrace().push_back("LateUpdate"); }

    // OnApplicationQuit clears the quit request while this is set.
    static bool cancelQuit;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedNode{this};
    BehaviourListNode m_LateNode{this};
};

// Update adds one to a counter: the body the benchmark also calls directly.
class CountingBehaviour final : public Behaviour
{
public:
    static constexpr int kClassID = 208; // a concrete behaviour row of the navigation module, which these tests leave out
    using Super = Behaviour;

    CountingBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();

    void Update() override { Count(); }
    void Count() { ++count; }
    int count = 0;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    BehaviourListNode m_UpdateNode{this, &kBehaviourPassRunsOf<CountingBehaviour>};
};

// The start-up class hook that adds both classes.
void RegisterPlayerTestClasses();
