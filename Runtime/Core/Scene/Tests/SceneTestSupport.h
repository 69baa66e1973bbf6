#pragma once
// Fixtures for scene tests: recording components, game objects made the way
// code creates them, and a capture of logged errors with their context.
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

// One thing a recording component heard.
struct SceneEvent
{
    std::string owner; // the game object's name
    std::string what;  // message name, "Deactivate" or "Awake"
    int value = 0;     // int payload, deactivate operation or awake mode
};

std::vector<SceneEvent>& SceneEvents();
// Events named `what`, as "owner:value" strings in order.
std::vector<std::string> EventsNamed(const std::string& what);

// Handles every message the scene graph sends and records what it hears;
// `onMessage` lets a test run code inside a handler, as script code would.
class RecordingComponent : public Ruvov::Component
{
public:
    static constexpr int kClassID = 17; // a concrete component row of the class table
    using Super = Ruvov::Component;

    RecordingComponent(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    uint32_t CalculateSupportedMessages() override { return supportedMask; }
    void SupportedMessagesDidChange(uint32_t mask) override { toldMasks.push_back(mask); }

    uint32_t supportedMask = 0;
    std::vector<uint32_t> toldMasks;
    static std::function<void(RecordingComponent&, const char* message)> onMessage;
    static std::function<void(RecordingComponent&, DeactivateOperation)> onDeactivate;

    void Record(const char* what, int value);
};

// Calls of the handler registered for the transform class.
extern int gTransformMessages;

// Handles no message; it only contributes a mask.
class PlainComponent : public Ruvov::Component
{
public:
    static constexpr int kClassID = 41;
    using Super = Ruvov::Component;

    PlainComponent(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }
    uint32_t CalculateSupportedMessages() override { return supportedMask; }
    uint32_t supportedMask = 0;
};

template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// A game object with a reset Transform, woken as code creates it.
Transform* MakeTransform(const char* name, Transform* parent = nullptr, bool active = true);
template <class T> T* AddComponent(Ruvov::GameObject& gameObject)
{
    T* component = Produce<T>();
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

// Errors logged while alive, with the instance ID they name.
class ErrorCapture
{
public:
    struct Entry
    {
        std::string message;
        int instanceID;
    };
    ErrorCapture();
    ~ErrorCapture();
    const std::vector<Entry>& Entries() const;
    int Count(const std::string& message) const;
    bool Has(const std::string& message, int instanceID) const;
};

// Resets the event log and hooks before every test.
class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
