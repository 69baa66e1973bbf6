#pragma once
// A component standing in for scripts: it records the render messages its
// game object receives ("OnBecameVisible", "OnWillRenderObject", the camera
// messages ...) in one shared log and runs a hook on each.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class RenderMessageRecorder : public Ruvov::Component
{
public:
    static constexpr int kClassID = 227; // free in the engine class table
    using Super = Ruvov::Component;

    RenderMessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "RenderMessageRecorder"; }
    static void RegisterClass() { RegisterObjectClass<RenderMessageRecorder>("RenderMessageRecorder", false); }
    static void InitializeClass()
    {
        for (const MessageIdentifier* message : Messages())
            Ruvov::GameObject::RegisterMessageHandler(
                kClassID, *message,
                [](Object* receiver, int messageIndex, MessageData&) {
                    auto& recorder = *static_cast<RenderMessageRecorder*>(receiver);
                    const std::string entry = std::string(recorder.GetGameObjectPtr()->GetName()) + ":" + NameOf(messageIndex);
                    log.push_back(entry);
                    if (recorder.onMessage)
                        recorder.onMessage(NameOf(messageIndex));
                },
                kNoParameter);
    }
    std::uint32_t CalculateSupportedMessages() override
    {
        return wantsOnWillRenderObject ? Ruvov::kHasOnWillRenderObject : 0u;
    }

    static std::vector<const MessageIdentifier*> Messages()
    {
        return {&kOnBecameVisible, &kOnBecameInvisible, &kOnWillRenderObject, &kOnPreCull, &kOnPreRender,
                &kOnPostRender};
    }
    static std::string NameOf(int messageIndex)
    {
        for (const MessageIdentifier* message : Messages())
            if (message->messageID == messageIndex)
                return message->messageName;
        return "?";
    }

    bool wantsOnWillRenderObject = false;
    std::function<void(const std::string&)> onMessage;
    // Shared by every recorder: "<game object>:<message>" in order.
    static inline std::vector<std::string> log;
};
