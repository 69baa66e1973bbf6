#include "Runtime/Core/Scene/Component.h"

#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"

namespace Ruvov
{
Component::Component(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

Component::~Component()
{
    // A link not yet resolved names a game object by ID: only a loaded one
    // can list this component.
    GameObject* gameObject = m_GameObject.IsResolved()
                                 ? m_GameObject.Get()
                                 : static_cast<GameObject*>(Object::IDToPointer(m_GameObject.GetInstanceID()));
    if (gameObject != nullptr)
        gameObject->ForgetFreedComponent(*this);
}

void Component::ForgetFreedGameObject(const GameObject& gameObject)
{
    const bool named = m_GameObject.IsResolved() ? m_GameObject.Get() == &gameObject
                                                 : m_GameObject.GetInstanceID() == gameObject.GetInstanceID();
    if (named)
        m_GameObject = nullptr;
}

void Component::RegisterClass()
{
    RegisterObjectClass<Component>("Component", false);
}

void Component::AwakeFromLoad(AwakeFromLoadMode mode)
{
    EditorExtension::AwakeFromLoad(mode);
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
    if (GameObject* gameObject = GetGameObjectPtr())
        return gameObject->GetName();
    return GetClassName();
}

void Component::SetName(const char* name)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetName(name);
}

void Component::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Component::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Component::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Component::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObjectTypeTree(*this, transfer); }
} // namespace Ruvov
