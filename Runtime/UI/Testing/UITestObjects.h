#pragma once
// Test support for the UI: game objects with rect transforms made the way
// code creates them, and a component that records the UI messages it hears.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/UI/RectTransform.h"

// A woken, active game object named `name` whose transform is a rect
// transform, under `parent` (local values kept) when given.
UI::RectTransform* MakeRectObject(const char* name, Transform* parent = nullptr);
// The same with a plain Transform.
Transform* MakePlainObject(const char* name, Transform* parent = nullptr);

// A component of class T made from code, attached to the transform's game
// object and woken (a behaviour joins its managers when the object is active).
template <class T> T* AddUIComponent(Transform& transform)
{
    auto* component = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    transform.GetGameObjectPtr()->AttachComponent(*component);
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

// Records "owner:message" (with ":mask" for "OnTransformChanged") for every
// "OnRectTransformDimensionsChange", "OnRectTransformRemoved" and
// "OnTransformChanged" it hears.
class UIMessageRecorder : public Ruvov::Component
{
public:
    static constexpr int kClassID = 17; // a concrete component row of the class table
    using Super = Ruvov::Component;

    UIMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    uint32_t CalculateSupportedMessages() override;

    static std::vector<std::string>& Log();
    // Runs inside every handler, after the entry was logged.
    static std::function<void(UIMessageRecorder&, const char* message)> onMessage;
    void Record(const char* message, int mask, bool withMask);
};

UIMessageRecorder* AddRecorder(Transform& transform);
// The logged entries that contain `what`.
std::vector<std::string> UIMessagesNamed(const std::string& what);
