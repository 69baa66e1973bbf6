// Load-time repair of game objects and components, and the rule that keeps
// exactly one transform at the front of a component list.
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"

namespace Ruvov
{
namespace
{

// Plain and rect transforms both count as the object's one transform. EnsureTransformFirst passes
// the class ID stored in the list entry, not the object's own.
bool IsTransformClass(int classID)
{
    return classID == Transform::kClassID || classID == Transform::kRectTransformClassID;
}

// Gives a game object without any transform a plain one, as adding a
// component from code would: produced, reset, attached, moved to the front.
void ProduceAndAttachTransform(GameObject& gameObject)
{
    Object* produced = Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (produced == nullptr)
        return;
    Transform& transform = static_cast<Transform&>(*produced);
    // Both IDs are noted before the attach, which may run code that destroys either object. After
    // it, the old pointers are dropped and both objects are looked up again.
    const int transformID = transform.GetInstanceID();
    const int gameObjectID = gameObject.GetInstanceID();
    transform.Reset();
    gameObject.AttachComponent(transform);
    GameObject* owner = LookUpAgain<GameObject>(gameObjectID);
    Transform* added = LookUpAgain<Transform>(transformID);
    if (owner == nullptr || added == nullptr)
        return;
    added->Reset();
    added->ResetToDefaultSetup();
    // The list normally holds a transform by now, so this nested call merges and orders instead of
    // producing another one. Forcing it lets the merge go ahead on a persistent object too.
    owner->EnsureTransformFirst(true, true);
    // Looked up once more because EnsureTransformFirst can merge the new transform into an earlier
    // one of the same class and destroy it.
    if ((added = LookUpAgain<Transform>(transformID)) != nullptr)
        added->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}
} // namespace

// The order matters: unavailable entries go first, then wrong or foreign links, so that
// EnsureTransformFirst can trust the stored class IDs when it casts a component to Transform.
void GameObject::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    RemoveInvalidComponents();
    FixComponentLinks();
    EnsureTransformFirst(false, false);
}

// Drops entries whose component can neither be found nor loaded.
void GameObject::RemoveInvalidComponents()
{
    AdvanceComponentStateEpoch();
    for (int i = 0; i < GetComponentCount();)
    {
        int componentID = m_Component[i].component.GetInstanceID();
        if (IsObjectAvailable(componentID))
        {
            ++i;
            continue;
        }
        ErrorString(Format("Component %s could not be loaded when loading game object. Cleaning up!",
                           Object::ClassIDToString(m_Component[i].classID).c_str()),
                    GetInstanceID());
        // The index stays put after an erase. With [A, missing, B] and i = 1, B slides into slot 1
        // and is checked on the next turn.
        m_Component.erase(m_Component.begin() + i);
    }
}

// Every listed component must point back at this game object.
void GameObject::FixComponentLinks()
{
    // A first pass resolves each link and discards the result, so that judging and erasing start
    // after all entries have been asked for once.
    for (ComponentEntry& entry : m_Component)
        entry.component.Get();

    for (int i = 0; i < GetComponentCount();)
    {
        Component* component = m_Component[i].component.Get();
        if (component == nullptr)
        {
            ErrorString("Failed to load component (" + Object::ClassIDToString(m_Component[i].classID) + ")! Removing it!",
                        GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        // The class ID kept beside the link picks the message handlers and
        // the transform: one that is not the object's own would have the
        // component taken for another class. Listed twice, it would be
        // destroyed twice.
        if (component->GetClassID() != m_Component[i].classID || FindComponentIndex(component) != i)
        {
            const std::string listedAs = Object::ClassIDToString(m_Component[i].classID);
            // A class ID without a name is printed as a number, such as "class 9999". The inner
            // Format's temporary string lives until the whole statement ends, so its c_str() is
            // still valid when the outer Format reads it.
            ErrorString(Format("Component %s of game object '%s' is listed as %s; removing the entry",
                               component->GetClassName(), GetName(),
                               listedAs.empty() ? Format("class %d", m_Component[i].classID).c_str() : listedAs.c_str()),
                        GetInstanceID());
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        GameObject* owner = component->GetGameObjectPtr();
        if (owner == this)
        {
            ++i;
            continue;
        }
        // The component points at another game object. That link is left as it is, and this object
        // gives up its entry.
        if (owner != nullptr)
        {
            ErrorString(std::string("Failed to load component (") + component->GetClassName() + ")! Removing it!",
                        GetInstanceID());
            component->SetHideFlags(kHideAndDontSave);
            m_Component.erase(m_Component.begin() + i);
            continue;
        }
        // A component without an owner is adopted. The index is not advanced, so the next turn
        // looks at the same entry, finds this object as the owner and moves on.
        component->SetGameObjectInternal(this);
        ErrorString(std::string("Component (") + component->GetClassName() + ") has a broken GameObject reference. Fixing!",
                    GetInstanceID());
    }
}

// Folds each further transform into the one kept so far, then swaps the survivor to index 0. When
// the classes first differ, a rect transform wins over a plain one, unless addedIsPlainTransform
// is set and the plain one comes later in the list. Without force, a persistent object keeps its
// duplicates.
void GameObject::EnsureTransformFirst(bool addedIsPlainTransform, bool force)
{
    // Within CheckConsistency this also covers the entries FixComponentLinks has just erased,
    // since that method does not advance the epoch itself.
    AdvanceComponentStateEpoch();
    Transform* kept = nullptr;
    int keptIndex = -1;
    bool replaced = false;
    for (int i = 0; i < GetComponentCount();)
    {
        Component* component = m_Component[i].component.Get();
        if (component == nullptr || !IsTransformClass(m_Component[i].classID))
        {
            ++i;
            continue;
        }
        Transform* transform = static_cast<Transform*>(component);
        if (kept == nullptr)
        {
            kept = transform;
            keptIndex = i++;
            continue;
        }
        // Leaves at the second transform, before any merge and also before the swap to the front.
        if (!force && IsPersistent())
            return;
        // Same class, or a class switch already made: the survivor takes over parent and children
        // but keeps its own local values, so these are copied at most once per call.
        if (transform->GetClassID() == kept->GetClassID() || replaced)
        {
            MergeTransformInto(*transform, *kept, false);
            // The entry goes before the object does, so the list does not name a destroyed
            // transform.
            m_Component.erase(m_Component.begin() + i);
            DestroySingleObject(transform);
        }
        else if (kept->IsRectTransform() && !addedIsPlainTransform)
        {
            MergeTransformInto(*transform, *kept, true);
            m_Component.erase(m_Component.begin() + i);
            DestroySingleObject(transform);
            replaced = true;
        }
        else
        {
            MergeTransformInto(*kept, *transform, true);
            m_Component.erase(m_Component.begin() + keptIndex);
            DestroySingleObject(kept);
            kept = transform;
            // Erasing the earlier entry shifts the later ones down. For [Rect, Collider, Plain]
            // with addedIsPlainTransform set, keptIndex is 0 and i is 2; the list becomes
            // [Collider, Plain], the kept index 1, and the final swap gives [Plain, Collider].
            keptIndex = i - 1;
            replaced = true;
        }
    }

    if (kept != nullptr)
    {
        if (keptIndex != 0)
            std::swap(m_Component[0], m_Component[keptIndex]);
        return;
    }
    ErrorString("Transform component could not be found on game object. Adding one!", GetInstanceID());
    ProduceAndAttachTransform(*this);
}

// Hands the hierarchy place of one transform to another by editing the links directly: parent
// slot, children and, with copyLocals, the local values. A parent that the receiver already has
// wins over the one offered. The caller erases and destroys the emptied transform afterwards.
void MergeTransformInto(Transform& from, Transform& to, bool copyLocals)
{
    to.SetWantsChangeMessage(from.WantsChangeMessage());

    // Broken data may nest one of the two under the other; never let the
    // merge link a transform under itself.
    if (&to != &from && to.IsChildOf(&from))
    {
        // With from > X > to, the receiver is first cut loose from X; it then takes over from's
        // parent and children, which gives to > X.
        if (Transform* toParent = to.GetParent())
            toParent->RemoveChildNoNotify(&to);
        to.SetParentInternal(nullptr);
    }

    if (Transform* parent = from.GetParent())
    {
        from.SetParentInternal(nullptr);
        Transform::ChildList& siblings = parent->GetChildrenInternal();
        int slot = parent->FindChild(&from);
        bool wouldCycle = parent == &to || parent->IsChildOf(&to);
        // The receiver already has a place, or the offered parent is the receiver itself or lies
        // below it. Then from just leaves its parent's child list.
        if (to.GetParent() != nullptr || wouldCycle)
        {
            parent->RemoveChildNoNotify(&from);
        }
        else
        {
            // Reusing the slot keeps the sibling order: [A, from, B] becomes [A, to, B]. A slot
            // past the end means the parent did not list from, so the receiver is appended.
            if (slot < int(siblings.size()))
                siblings[slot] = &to;
            else
                siblings.push_back(&to);
            to.SetParentInternal(parent);
        }
    }

    Transform::ChildList& toChildren = to.GetChildrenInternal();
    for (int i = 0; i < from.GetChildCount(); ++i)
    {
        Transform* child = from.GetChild(i);
        // Empty links, the receiver itself and children it already lists are skipped. A child that
        // from lists twice therefore arrives once.
        if (child == nullptr || child == &to || to.FindChild(child) < to.GetChildCount())
            continue;
        child->SetParentInternal(&to);
        toChildren.push_back(child);
    }
    // Emptied before the caller destroys from, which must no longer name children that now belong
    // to the receiver.
    from.GetChildrenInternal().clear_dealloc();

    if (!copyLocals)
        return;
    to.SetLocalValuesRaw(from.GetLocalPosition(), to.GetLocalRotation(), to.GetLocalScale());
    to.AddPendingChanges(TransformChangeMask::PositionChanged);
    if (to.IsRectTransform())
    {
        const Vector3f& p = from.GetLocalPosition();
        to.SetAnchoredPosition(p.x, p.y);
    }
    // The position is read back from the receiver, not from the source, so that whatever
    // SetAnchoredPosition did to it survives while rotation and scale are filled in.
    to.SetLocalValuesRaw(to.GetLocalPosition(), from.GetLocalRotation(), from.GetLocalScale());
    to.AddPendingChanges(TransformChangeMask::RotationChanged | TransformChangeMask::ScaleChanged);
    to.RecalculateTransformType();
}

// Repairs the opposite break to FixComponentLinks: the component names a game object whose list
// lacks it. A component without a game object is left alone.
void Component::CheckConsistency()
{
    EditorExtension::CheckConsistency();
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->FindComponentIndex(this) != -1)
        return;
    ErrorString(std::string("CheckConsistency: GameObject does not reference component ") + GetClassName() + ". Fixing.",
                gameObject->GetInstanceID());
    // Without its wake-up: the load that repairs it wakes it with the rest,
    // once every link of the scene has been repaired.
    gameObject->AttachComponentSilently(*this);
}
} // namespace Ruvov
