#pragma once
// A behaviour that records every 2D contact message its game object gets,
// in arrival order, and can run a test's action from inside a handler.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/ContactPair2D.h"

struct RecordedMessage2D
{
    std::string receiver; // game object name
    std::string message;
    std::string other;    // the other collider's game object name
    Collision2DView collision;
};

class MessageRecorder2D : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 108; // a behaviour row no class of this module uses

    MessageRecorder2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<MessageRecorder2D>(FindEngineClassRow(kClassID)->name, false); }
    static void InitializeClass() { Ruvov::GameObject::RegisterAllMessagesHandler(kClassID, &Handle, &CanHandle); }

    static std::vector<RecordedMessage2D>& Log()
    {
        static std::vector<RecordedMessage2D> log;
        return log;
    }
    // Runs after a message is recorded (for handlers that change things).
    static std::function<void(const RecordedMessage2D&)>& OnMessage()
    {
        static std::function<void(const RecordedMessage2D&)> action;
        return action;
    }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    static bool CanHandle(Object*, int messageIndex, MessageData&)
    {
        const std::string name = Ruvov::GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageIndex).messageName;
        return name.find("2D") != std::string::npos &&
               (name.rfind("OnTrigger", 0) == 0 || name.rfind("OnCollision", 0) == 0);
    }
    static void Handle(Object* receiver, int messageIndex, MessageData& data)
    {
        if (!CanHandle(receiver, messageIndex, data))
            return;
        RecordedMessage2D entry;
        entry.receiver = static_cast<MessageRecorder2D*>(receiver)->GetGameObjectPtr()->GetName();
        entry.message = Ruvov::GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageIndex).messageName;
        if (data.type == Collider2D::kClassID)
            entry.other = data.GetPointer<Collider2D>()->GetGameObjectPtr()->GetName();
        else if (data.type == kCollision2DParameter)
        {
            entry.collision = GetCollision2DView(*data.GetPointer<ContactPair2D>());
            entry.other = entry.collision.collider->GetGameObjectPtr()->GetName();
        }
        Log().push_back(entry);
        if (OnMessage())
            OnMessage()(entry);
    }
};
