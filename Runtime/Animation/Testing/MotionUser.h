/*
 * Turns three engine notifications into calls of replaceable hooks, so a test can see which
 * component was told. InitializeClass registers one handler per message under the class id, and
 * each handler casts the receiver and passes it to its static hook. The hook is looked up when the
 * message arrives, so a test may swap it after registration.
 */
#pragma once
// Test support: a component whose user list links with motions; it handles
// "OnDidModifyMotion", "OnDidModifyAnimatorController" and "OnDidModifyAvatar"
// by calling a hook with itself.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Utilities/UserList.h"

#include <functional>

namespace animation_testing
{
class MotionUser : public Ruvov::Component
{
public:
    static constexpr int kClassID = 218; // free in the engine class table
    using Super = Ruvov::Component;

    MotionUser(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode), users(this) {}
    static const char* GetTypeString() { return "MotionUser"; }
    int GetClassIDVirtual() const override { return kClassID; }

    static void RegisterClass() { RegisterObjectClass<MotionUser>("MotionUser", false); }
    static void InitializeClass()
    {
        Ruvov::GameObject::RegisterMessageHandler(
            kClassID, kOnDidModifyMotion,
            [](Object* receiver, int, MessageData&) { onMessage(*static_cast<MotionUser*>(receiver)); }, kNoParameter);
        Ruvov::GameObject::RegisterMessageHandler(
            kClassID, kOnDidModifyAnimatorController,
            [](Object* receiver, int, MessageData&) { onControllerMessage(*static_cast<MotionUser*>(receiver)); },
            kNoParameter);
        Ruvov::GameObject::RegisterMessageHandler(
            kClassID, kOnDidModifyAvatar,
            [](Object* receiver, int, MessageData&) { onAvatarMessage(*static_cast<MotionUser*>(receiver)); },
            kNoParameter);
    }

    UserList users;
    // Shared by all MotionUser objects and kept until reassigned, so a test whose hook captures
    // locals must put another one back before they go out of scope. The do-nothing default lets a
    // message arrive before any assignment; an empty std::function would throw.
    static inline std::function<void(MotionUser&)> onMessage = [](MotionUser&) {};
    static inline std::function<void(MotionUser&)> onControllerMessage = [](MotionUser&) {};
    static inline std::function<void(MotionUser&)> onAvatarMessage = [](MotionUser&) {};
};
} // namespace animation_testing
