#pragma once
// A component standing in for terrains and terrain colliders: it records
// the "OnTerrainChanged" flags its game object receives and runs a hook on
// each, so tests can look at the asset at the moment of the message.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class TerrainChangeRecorder : public Ruvov::Component
{
public:
    static constexpr int kClassID = 227; // free in the engine class table
    using Super = Ruvov::Component;

    TerrainChangeRecorder(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "TerrainChangeRecorder"; }
    static void RegisterClass() { RegisterObjectClass<TerrainChangeRecorder>("TerrainChangeRecorder", false); }
    static void InitializeClass()
    {
        Ruvov::GameObject::RegisterMessageHandler(
            kClassID, kOnTerrainChanged,
            [](Object* receiver, int, MessageData& data) {
                auto& recorder = *static_cast<TerrainChangeRecorder*>(receiver);
                log.push_back(std::string(recorder.GetGameObjectPtr()->GetName()) + ":" + std::to_string(data.GetInt()));
                if (onMessage)
                    onMessage(data.GetInt());
            },
            kIntParameter);
    }

    // Shared by every recorder: "<game object>:<flags>" in order.
    static inline std::vector<std::string> log;
    static inline std::function<void(int)> onMessage;
};
