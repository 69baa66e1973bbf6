#pragma once
// Test support: a behaviour that runs a test's function whenever its game
// object's transform reports a change, as a script's handler would.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <functional>

class TransformChangeHook : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 108; // a behaviour row no class of this module uses

    TransformChangeHook(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<TransformChangeHook>(FindEngineClassRow(kClassID)->name, false); }
    static void InitializeClass()
    {
        Ruvov::GameObject::RegisterMessageHandler(
            kClassID, kOnTransformChanged,
            [](Object* receiver, int, MessageData& data) {
                auto* hook = static_cast<TransformChangeHook*>(receiver);
                if (hook->onChange)
                    hook->onChange(data.GetInt());
            },
            kIntParameter);
    }
    uint32_t CalculateSupportedMessages() override { return Ruvov::kTransformChangedMessage; }

    std::function<void(int)> onChange;

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}
};
