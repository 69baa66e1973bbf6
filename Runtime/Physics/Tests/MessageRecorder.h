#pragma once
// A behaviour that records every 3D trigger, collision and joint-break
// message its game object gets, in arrival order, and can run a test's
// action from inside a handler. Its supported-message mask decides the
// contact reports its object asks for.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ContactRecords.h"

struct RecordedMessage
{
    std::string receiver; // game object name
    std::string message;
    std::string other; // the other collider's game object name
    CollisionView collision;
    float force = 0.0f;
};

class MessageRecorder : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 108; // a behaviour row no class of this module uses

    MessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass() { RegisterObjectClass<MessageRecorder>(FindEngineClassRow(kClassID)->name, false); }
    static void InitializeClass() { Ruvov::GameObject::RegisterAllMessagesHandler(kClassID, &Handle, &CanHandle); }
    uint32_t CalculateSupportedMessages() override { return NextMask(); }

    // The mask the next recorder added reports (stay, enter and exit by default).
    static uint32_t& NextMask()
    {
        static uint32_t mask = Ruvov::kHasCollisionStay | Ruvov::kHasCollisionEnterExit;
        return mask;
    }
    static std::vector<RecordedMessage>& Log()
    {
        static std::vector<RecordedMessage> log;
        return log;
    }
    static std::function<void(const RecordedMessage&)>& OnMessage()
    {
        static std::function<void(const RecordedMessage&)> action;
        return action;
    }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    static std::string NameOf(int messageIndex)
    {
        return Ruvov::GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageIndex).messageName;
    }
    static bool CanHandle(Object*, int messageIndex, MessageData&)
    {
        const std::string name = NameOf(messageIndex);
        return name.find("2D") == std::string::npos &&
               (name.rfind("OnTrigger", 0) == 0 || name.rfind("OnCollision", 0) == 0 || name == "OnJointBreak");
    }
    static void Handle(Object* receiver, int messageIndex, MessageData& data)
    {
        if (!CanHandle(receiver, messageIndex, data))
            return;
        RecordedMessage entry;
        entry.receiver = static_cast<MessageRecorder*>(receiver)->GetGameObjectPtr()->GetName();
        entry.message = NameOf(messageIndex);
        if (data.type == Collider::kClassID)
            entry.other = data.GetPointer<Collider>()->GetGameObjectPtr()->GetName();
        else if (data.type == kCollisionParameter)
        {
            entry.collision = GetCollisionView(*data.GetPointer<ContactRecord>());
            entry.other = entry.collision.collider ? entry.collision.collider->GetGameObjectPtr()->GetName() : "";
        }
        else if (data.type == kFloatParameter)
            entry.force = *data.GetPointer<float>();
        Log().push_back(entry);
        if (OnMessage())
            OnMessage()(entry);
    }
};
