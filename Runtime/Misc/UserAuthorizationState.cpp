/*
 * Keeps requested and granted device access as bit sets and the dialog object in step with them.
 * Reply only changes the sets; the dialog is created, found or destroyed by the next
 * GetDialogBehaviour call.
 */
#include "Runtime/Misc/UserAuthorizationState.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingClasses.h"

#include <string>

// Requests accumulate: 1 followed by 2 leaves 3 pending, and one reply settles both.
void UserAuthorizationState::Request(int modes) { m_Requested |= modes & (kWebCam | kMicrophone); }

void UserAuthorizationState::Reply(bool allowed, bool /*remember*/)
{
    if (allowed)
        m_Granted |= m_Requested;
    m_Requested = 0;
}

MonoBehaviour* UserAuthorizationState::GetDialogBehaviour()
{
    // Held by ID and looked up on each call, so if the object is gone while a request is pending,
    // a new one is made.
    Object* found = m_DialogObjectID != 0 ? Object::IDToPointer(m_DialogObjectID) : nullptr;
    auto* dialogObject = found != nullptr && found->Is<Ruvov::GameObject>() ? static_cast<Ruvov::GameObject*>(found) : nullptr;
    if (m_Requested == 0)
    {
        // Cleared before the destruction, so a nested call would not find the object again.
        m_DialogObjectID = 0;
        DestroyObjectHighLevel(dialogObject);
        return nullptr;
    }
    if (dialogObject == nullptr)
        dialogObject = CreateDialogObject();
    return dialogObject != nullptr ? dialogObject->QueryComponent<MonoBehaviour>() : nullptr;
}

Ruvov::GameObject* UserAuthorizationState::CreateDialogObject()
{
    Ruvov::GameObject* dialogObject = CreateGameObjectWithHideFlags("", 1, kHideFlagsHideInHierarchy, {"Transform"});
    m_DialogObjectID = dialogObject != nullptr ? dialogObject->GetInstanceID() : 0;
    if (dialogObject == nullptr)
        return nullptr;
    // The dialog is an engine script class with no script asset in the
    // bundle, so it is added by its class rather than by name.
    std::string error;
    // On failure the object and its ID are kept, so later calls find it instead of creating
    // another each time.
    if (AddComponent(*dialogObject, MonoBehaviour::kClassID, GetBuiltinScriptingClass("UserAuthorizationDialog"), &error) == nullptr)
        ErrorString(error);
    return dialogObject;
}

namespace
{
// Constant-initialised, so it exists before any static constructor runs.
constinit UserAuthorizationState gUserAuthorizationState;
} // namespace

UserAuthorizationState& GetUserAuthorizationState() { return gUserAuthorizationState; }
