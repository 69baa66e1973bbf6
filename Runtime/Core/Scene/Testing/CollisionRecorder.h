#pragma once
// A component that records the "OnParticleCollision" messages its game
// object receives ("<receiver>:<argument>") and runs a hook on each, so a
// test can change the scene from inside a handler.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class CollisionRecorder : public Ruvov::Component
{
public:
    static constexpr int kClassID = 227; // free in the engine class table
    using Super = Ruvov::Component;

    CollisionRecorder(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "CollisionRecorder"; }
    static void RegisterClass() { RegisterObjectClass<CollisionRecorder>("CollisionRecorder", false); }
    static void InitializeClass()
    {
        Ruvov::GameObject::RegisterMessageHandler(
            kClassID, kOnParticleCollision,
            [](Object* receiver, int, MessageData& data) {
                auto& recorder = *static_cast<CollisionRecorder*>(receiver);
                auto* other = data.GetPointer<Ruvov::GameObject>();
                log.push_back(std::string(recorder.GetGameObjectPtr()->GetName()) + ":" +
                              (other != nullptr ? other->GetName() : "null"));
                if (onMessage)
                    onMessage(recorder);
            },
            Ruvov::GameObject::kClassID);
    }

    // Shared by every recorder, in the order of delivery.
    static inline std::vector<std::string> log;
    static inline std::function<void(CollisionRecorder&)> onMessage;
};
