/*
 * Lets tests watch mesh messages arrive at a real component. InitializeClass registers one handler
 * for three messages under kClassID, and RegisterClass must put this class in that row for them to
 * reach it. The handler stores the name and data pointer before it calls the hook, so a hook
 * already finds its own message in received.
 */
#pragma once
// A component that uses meshes: it records the mesh messages it receives
// (name and the mesh the data points at) and can run a hook on each.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Utilities/UserList.h"

#include <functional>
#include <string>
#include <vector>

class MeshTestUser : public Ruvov::Component
{
public:
    static constexpr int kClassID = 33; // the mesh filter's row of the class table
    using Super = Ruvov::Component;

    MeshTestUser(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode), node(this) {}
    int GetClassIDVirtual() const override { return kClassID; }

    static void RegisterClass() { RegisterObjectClass<MeshTestUser>("MeshFilter", false); }
    static void InitializeClass()
    {
        for (const MessageIdentifier* message : {&kOnDidModifyMesh, &kOnDidModifyMeshBounds, &kOnDidModifyMeshDelete})
            Ruvov::GameObject::RegisterMessageHandler(
                kClassID, *message,
                [](Object* receiver, int messageIndex, MessageData& data) {
                    // The handler is a plain function without captures, so the component is
                    // reached through the receiver.
                    auto& user = *static_cast<MeshTestUser*>(receiver);
                    user.received.push_back(NameOf(messageIndex));
                    user.lastData = data.GetPointer<void>();
                    user.onMessage(user);
                },
                message == &kOnDidModifyMeshDelete ? 43 : kNoParameter);
    }

    static std::string NameOf(int messageIndex)
    {
        for (const MessageIdentifier* message : {&kOnDidModifyMesh, &kOnDidModifyMeshBounds, &kOnDidModifyMeshDelete})
            if (message->messageID == messageIndex)
                return message->messageName;
        // Reached for an ID that is none of the three messages.
        return "?";
    }

    UserListNode node;
    std::vector<std::string> received;
    void* lastData = nullptr;
    // Starts as a function that does nothing, because calling an empty std::function throws.
    std::function<void(MeshTestUser&)> onMessage = [](MeshTestUser&) {};
};
