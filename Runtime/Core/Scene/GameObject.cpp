/*
 * Maintains a game object's component list, layer and tag, and what follows from them: the
 * supported-messages mask and the place in the active lists. Attaching and detaching advance the
 * component state epoch so that cached query answers go stale. Type queries compare the class ID
 * stored in each entry and resolve a pointer only on a match. The full attach and the destruction
 * pass run component code, so they look this object up again by instance ID before going on.
 */
#include "Runtime/Core/Scene/GameObject.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/ComponentDependencies.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObjectTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"

namespace Ruvov
{
GameObject::GameObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode)
{
    // The active lists link nodes, and the owner pointer leads from a node back to its game
    // object.
    m_ListNode.owner = this;
}

GameObject::~GameObject()
{
    // The node is a member of this object, so a list that still linked it would point into freed
    // memory.
    m_ListNode.Unlink();
}

void GameObject::RegisterClass()
{
    RegisterObjectClass<GameObject>("GameObject", false);
}

void GameObject::InitializeClass()
{
    CreateActiveGameObjectLists();
}

void GameObject::CleanupClass()
{
    DestroyActiveGameObjectLists();
    CleanupMessageHandler();
    ClearComponentDependencyTables();
}

void GameObject::AwakeFromLoad(AwakeFromLoadMode)
{
    RefreshSupportedMessages();
    UpdateActiveListMembership();
}

void GameObject::Reset()
{
    EditorExtension::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    m_Name.Assign(name != nullptr ? name : "", GetMemoryLabel());
}

void GameObject::SetHideFlags(int flags)
{
    // Components carry the same flags as their game object; AttachComponent copies them to a
    // newcomer for the same reason.
    EditorExtension::SetHideFlags(flags);
    for (int i = 0; i < GetComponentCount(); ++i)
        if (Component* component = GetComponentAt(i))
            component->SetHideFlags(flags);
}

Component* GameObject::QueryComponentExactType(int classID)
{
    for (ComponentEntry& entry : m_Component)
        if (entry.classID == classID)
            return entry.component.Get();
    return nullptr;
}

Component* GameObject::QueryComponent(int classID)
{
    for (ComponentEntry& entry : m_Component)
        if (IsDerivedFromClassID(entry.classID, classID))
            return entry.component.Get();
    return nullptr;
}

Transform* GameObject::GetTransform()
{
    // A transform is stored under one of two class IDs, so two exact comparisons replace the walk
    // up the class hierarchy.
    for (ComponentEntry& entry : m_Component)
        if (entry.classID == Transform::kClassID || entry.classID == Transform::kRectTransformClassID)
            return static_cast<Transform*>(entry.component.Get());
    return nullptr;
}

int GameObject::CountDerivedComponents(int classID) const
{
    int count = 0;
    for (const ComponentEntry& entry : m_Component)
        count += IsDerivedFromClassID(entry.classID, classID) ? 1 : 0;
    return count;
}

Component* GameObject::FindConflictingComponent(int classID)
{
    // The conflict list names declared base classes, so each entry needs a derivation test: a
    // class derived from Collider2D is found through the Collider2D ID.
    const std::vector<int>& conflicts = GetConflictingComponentClasses(classID);
    if (conflicts.empty())
        return nullptr;
    for (ComponentEntry& entry : m_Component)
        for (int conflict : conflicts)
            if (IsDerivedFromClassID(entry.classID, conflict))
                return entry.component.Get();
    return nullptr;
}

int GameObject::FindComponentIndex(const Component* component)
{
    for (int i = 0; i < GetComponentCount(); ++i)
        if (m_Component[i].component.Get() == component)
            return i;
    return -1;
}

void GameObject::AttachComponent(Component& component)
{
    // Both IDs are taken now because neither object may be touched after the wake-up until it has
    // been looked up again.
    const int componentID = component.GetInstanceID();
    const int selfID = GetInstanceID();
    m_Component.push_back(ComponentEntry{component.GetClassID(), CachedPPtr<Component>(&component)});
    AdvanceComponentStateEpoch();
    component.SetHideFlags(GetHideFlags());
    component.SetGameObjectInternal(this);
    // The entry, hide flags and back link are already in place, so code run by the wake-up finds
    // the component attached.
    component.AwakeFromLoad(IsActive() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);

    // The wake-up may run script code that destroys either object.
    GameObject* self = LookUpAgain<GameObject>(selfID);
    Component* added = LookUpAgain<Component>(componentID);
    if (self == nullptr)
        return;
    MessageData data;
    // If the component did not survive its wake-up, the message still goes out, but without a
    // pointer.
    if (added != nullptr)
        data = MessageData::Pointer(Component::kClassID, added);
    self->SendMessageAny(kOnDidAddComponent, data);
    // The message handlers may have destroyed the game object too, hence another lookup before the
    // mask is rebuilt.
    if ((self = LookUpAgain<GameObject>(selfID)) != nullptr)
        self->RefreshSupportedMessages();
}

// Makes only the two-way link: no hide flags, wake-up, message or mask refresh, which are left to
// the caller.
void GameObject::AttachComponentSilently(Component& component)
{
    m_Component.push_back(ComponentEntry{component.GetClassID(), CachedPPtr<Component>(&component)});
    AdvanceComponentStateEpoch();
    component.SetGameObjectInternal(this);
}

void GameObject::DetachComponentAt(int index)
{
    // Taken before the erase, which removes the entry holding the pointer. An entry that resolves
    // to null is still removed.
    Component* component = m_Component[index].component.Get();
    m_Component.erase(m_Component.begin() + index);
    AdvanceComponentStateEpoch();
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    // Drops bits that only the departed component wanted: with wants of 0x1 and 0x2 the mask is
    // 0x3, and detaching the second leaves 0x1.
    RefreshSupportedMessages();
}

void GameObject::SetLayer(uint32_t layer)
{
    // Layer 31 is accepted and 32 refused; a refusal keeps the old layer and sends no message.
    if (layer > 31)
    {
        ErrorString("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    m_Layer = layer;
    MessageData data;
    SendMessageAny(kOnLayersChanged, data);
}

void GameObject::SetTag(uint16_t tag)
{
    // Stored before the relinking, which picks the tagged or untagged list by this value.
    m_Tag = tag;
    UpdateActiveListMembership();
    MessageData data;
    SendMessageAny(kOnLayersChanged, data);
}

void GameObject::UpdateActiveListMembership()
{
    // Unlinking first keeps the node in at most one list however often this is called.
    m_ListNode.Unlink();
    if (!IsActive())
        return;
    // Without memory for the lists, path searches just miss the object.
    if (ActiveGameObjectLists* lists = GetActiveGameObjectLists())
        (m_Tag != 0 ? lists->tagged : lists->untagged).PushBack(m_ListNode);
}

void GameObject::MarkBeingDestroyed()
{
    // Set before the callbacks, so a mask refresh they cause yields an empty mask and notifies no
    // component.
    m_BeingDestroyed = true;
    const int selfID = GetInstanceID();
    for (int i = 0; i < GetComponentCount(); ++i)
    {
        if (Component* component = GetComponentAt(i))
            component->WillDestroyComponent();
        // The callback may have destroyed this object; looking up the saved ID settles that
        // without reading a member.
        if (LookUpAgain<GameObject>(selfID) != this)
            return;
    }
}

void GameObject::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void GameObject::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void GameObject::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void GameObject::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObjectTypeTree(*this, transfer); }
} // namespace Ruvov
