/*
 * Ties a component to its game object and lets it borrow the game object's identity. Names are
 * read and written through the link, and the four transfer overloads lead to one serialization
 * template. Activation and messages are driven from the game object's side, which also sets the
 * link.
 */
#include "Runtime/Core/Scene/Component.h"

#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

namespace Ruvov
{
Component::Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

void Component::RegisterClass()
{
    RegisterObjectClass<Component>("Component", false);
}

void Component::AwakeFromLoad(AwakeFromLoadMode mode)
{
    EditorExtension::AwakeFromLoad(mode);
    // The result is dropped: the call is here to resolve the link, loading the game object if
    // needed.
    GetGameObjectPtr();
}

GameObject* Component::GetGameObjectPtr() const
{
    return m_GameObject.Get();
}

int Component::GetGameObjectInstanceID() const
{
    return m_GameObject.GetInstanceID();
}

void Component::SetGameObjectInternal(GameObject* gameObject)
{
    m_GameObject = gameObject;
}

const char* Component::GetName() const
{
    // A detached component has no name to borrow and answers with its class name.
    if (GameObject* gameObject = GetGameObjectPtr())
        return gameObject->GetName();
    return GetClassName();
}

void Component::SetName(const char* name)
{
    // This renames the whole game object; a detached component ignores the name.
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
}

void Component::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Component::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Component::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Component::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObjectTypeTree(*this, transfer); }
} // namespace Ruvov
