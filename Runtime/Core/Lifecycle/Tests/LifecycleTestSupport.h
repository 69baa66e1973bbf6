#pragma once
// Fixtures for life-cycle tests: a behaviour that records its calls, stand-in
// classes under the engine's class IDs (so the real requirement tables apply),
// game objects made the way code makes them, and a capture of the log.
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/BehaviourPassRuns.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

// Everything the recording behaviours heard, as "name:Call" strings.
std::vector<std::string>& CallLog();

// Joins the behaviour manager (and the fixed and late ones) under its queue
// index; each call is logged and may run `onCall`. Passes call it directly
// (its pass runs) unless it was made while `directPasses` was false.
class TestBehaviour final : public Behaviour
{
public:
    static constexpr int kClassID = 108; // a concrete behaviour row of the class table
    using Super = Behaviour;

    TestBehaviour(MemoryLabel label, ObjectCreationMode mode);
    static void RegisterClass();
    // Handles "OnApplicationPause" by recording it (and running onCall).
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    static std::function<void(TestBehaviour&, AwakeFromLoadMode)> onAwake;
    static bool directPasses;

    std::string label = "b";
    int queueIndex = 0;
    int addCount = 0;
    int removeCount = 0;
    std::function<void(TestBehaviour&, const char*)> onCall;
    std::function<void(TestBehaviour&)> onRemove; // runs inside RemoveFromManager

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

    void Record(const char* what);

private:
    BehaviourListNode m_UpdateNode{this, &kBehaviourPassRunsOf<TestBehaviour>};
    BehaviourListNode m_FixedNode{this, &kBehaviourPassRunsOf<TestBehaviour>};
    BehaviourListNode m_LateNode{this, &kBehaviourPassRunsOf<TestBehaviour>};
};

// Registers the class-table rows above `classID` that nothing registered yet
// (a base with a higher class ID than its derived class), then the class.
void RegisterStandInClass(int classID, int size, Object::ProduceFunction produce);

// A component under an engine class ID and name; C++ base Component or
// Behaviour, as its row derives.
template <int ID, class Base = Ruvov::Component> class StandIn : public Base
{
public:
    static constexpr int kClassID = ID;
    using Super = Base;
    StandIn(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    static void RegisterClass() { RegisterStandInClass(ID, int(sizeof(StandIn)), &ProduceObject<StandIn>); }
    int GetClassIDVirtual() const override { return ID; }
};

template <int ID> class StandInBehaviour : public StandIn<ID, Behaviour>
{
public:
    static constexpr int kClassID = ID;
    using Super = Behaviour;
    StandInBehaviour(MemoryLabel label, ObjectCreationMode mode) : StandIn<ID, Behaviour>(label, mode) {}
    static void RegisterClass() { RegisterStandInClass(ID, int(sizeof(StandInBehaviour)), &ProduceObject<StandInBehaviour>); }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// Classes the tests build under their engine IDs.
std::vector<ClassImplementation> GetTestClassImplementations();

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// A game object with a reset Transform, woken as code creates it.
Transform* MakeChild(const char* name, Transform* parent);
// Produces, resets, attaches and wakes a component.
template <class T> T* Attach(Ruvov::GameObject& gameObject)
{
    T* component = Produce<T>();
    component->Reset();
    gameObject.AttachComponent(*component);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

// Log entries written while alive, with their mode and context object.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        unsigned mode;
        int instanceID;
    };
    LogCapture();
    ~LogCapture();
    const std::vector<Entry>& Entries() const;
    bool Has(const std::string& message, int instanceID) const;
    int Count(const std::string& message) const;
    int ErrorCount() const;
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { CallLog().clear(); }
};
