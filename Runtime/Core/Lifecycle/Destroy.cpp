/*
 * Destroys objects immediately, or refuses and logs an error. DestroyObjectHighLevel picks the
 * path by class, and components and game objects first pass their own checks. A game object is
 * then deactivated, its hierarchy is notified and counted, it leaves its parent, and the hierarchy
 * is collected into one batch and committed. Calls along the way may destroy the very object being
 * handled, so the code holds on to instance IDs and looks objects up again after such calls. Both
 * hierarchy walks keep their own stack of IDs instead of recursing.
 */
#include "Runtime/Core/Lifecycle/Destroy.h"

#include <utility>
#include <vector>

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BatchDelete.h"
#include "Runtime/Core/Lifecycle/ComponentRequirements.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Scripting/ScriptingClasses.h"

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
constexpr int kAssetBundleClassID = 142;
constexpr int kNotifyParent = 1;

constexpr const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";
constexpr const char* kComponentDuringPhysics =
    "Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead.";
constexpr const char* kComponentDuringActivation =
    "Cannot destroy Component while GameObject is being activated or deactivated.";
constexpr const char* kGameObjectDuringPhysics =
    "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or OnValidate. You must use Destroy instead.";
constexpr const char* kGameObjectDuringActivation = "Cannot destroy GameObject while it is being activated or deactivated.";
constexpr const char* kAssetBundle =
    "Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset bundle.";

// The isWillDestroy hook is optional: when it is not set, or the component is no script behaviour,
// the answer is false and destruction goes on.
bool IsBeingDestroyedScript(Component& component)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    return IsScriptBehaviour(&component) && support.isWillDestroy && support.isWillDestroy(component);
}

GameObject* ChildGameObject(Transform& transform, int index)
{
    Transform* child = transform.GetChild(index);
    return child != nullptr ? child->GetGameObjectPtr() : nullptr;
}

// The refusals come first. After them the order is deactivate, notify, detach, delete, and a
// lookup that fails in between ends the work, because the component is already gone.
void DestroyComponent(Component& component, bool force)
{
    if (IsBeingDestroyedScript(component))
    {
        ErrorString(kDestroyedTwice);
        return;
    }
    const int componentID = component.GetInstanceID();
    GameObject* gameObject = component.GetGameObjectPtr();
    // A component without a game object has nothing to be detached from and no dependants, so it
    // skips the remaining checks, the one for disabled immediate destruction included.
    if (gameObject == nullptr)
    {
        component.WillDestroyComponent();
        DestroySingleObject(LookUpAgain<Component>(componentID));
        return;
    }
    if (GetDisableImmediateDestruction())
    {
        ErrorString(kComponentDuringPhysics, componentID);
        return;
    }
    if (gameObject->IsDestroying())
    {
        ErrorString(kDestroyedTwice);
        return;
    }
    if (gameObject->IsActivating())
    {
        ErrorString(kComponentDuringActivation, gameObject->GetInstanceID());
        return;
    }
    std::string error;
    if (!force && !CanRemoveComponent(component, &error))
    {
        ErrorString(error, componentID);
        return;
    }
    // CanRemoveComponent compares with the exact class ID of Transform, which a RectTransform does
    // not have, so it needs this test of its own. It stands outside the `force` condition and
    // therefore refuses forced calls too.
    if (component.GetClassID() == Transform::kRectTransformClassID)
    {
        ErrorString(Format("Can't destroy RectTransform component of '%s'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the RectTransform component is not allowed.",
                           gameObject->GetName()),
                    componentID);
        return;
    }

    Component* self = &component;
    if (gameObject->IsActive())
    {
        self->Deactivate(kWillDestroySingleComponentDeactivate);
        if ((self = LookUpAgain<Component>(componentID)) == nullptr)
            return;
    }
    self->WillDestroyComponent();
    if ((self = LookUpAgain<Component>(componentID)) == nullptr)
        return;

    if (GameObject* owner = self->GetGameObjectPtr())
    {
        // The index is searched for only now: one taken before the deactivation and the
        // notification could be out of date if those changed the component list. When the search
        // fails, the error is logged and the component is still deleted.
        const int index = owner->FindComponentIndex(self);
        if (index == -1)
            ErrorString("Component Removing internal failure");
        else
            owner->DetachComponentAt(index);
    }
    DestroySingleObject(self);
}

void DestroyGameObject(GameObject& gameObject)
{
    if (GetDisableImmediateDestruction())
    {
        ErrorString(kGameObjectDuringPhysics, gameObject.GetInstanceID());
        return;
    }
    if (gameObject.IsDestroying())
    {
        ErrorString(kDestroyedTwice);
        return;
    }
    if (gameObject.IsActivating())
    {
        ErrorString(kGameObjectDuringActivation, gameObject.GetInstanceID());
        return;
    }
    Transform* transform = gameObject.GetTransform();
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    // Destruction takes the object out of its parent, so a parent in the middle of its own
    // activation blocks it as well. Only the direct parent is checked here, and the error carries
    // the child's ID, not the parent's.
    if (parentObject != nullptr && parentObject->IsActivating())
    {
        ErrorString(kGameObjectDuringActivation, gameObject.GetInstanceID());
        return;
    }
    DestroyGameObjectHierarchy(gameObject);
}

// Script behaviours share one class ID, so for them the script class decides. An entry whose
// script class is null matches nothing, not even itself.
bool IsSameType(Component& entry, int entryClassID, Component& removed, ScriptingClassPtr removedClass)
{
    if (entryClassID != kMonoBehaviourClassID)
        return entryClassID == removed.GetClassID();
    ScriptingClassPtr entryClass = GetBehaviourScriptClass(entry);
    return entryClass != nullptr && entryClass == removedClass;
}
} // namespace

void DestroyObjectHighLevel(Object* object, bool force)
{
    if (object == nullptr)
        return;
    // `force` matters only on the component path; the other branches ignore it.
    if (object->IsDerivedFrom(Component::kClassID))
        DestroyComponent(static_cast<Component&>(*object), force);
    else if (object->IsDerivedFrom(GameObject::kClassID))
        DestroyGameObject(static_cast<GameObject&>(*object));
    else if (object->IsDerivedFrom(kAssetBundleClassID))
        ErrorString(kAssetBundle, object->GetInstanceID());
    else
        DestroySingleObject(object);
}

std::string GetComponentTypeName(Component& component)
{
    if (IsScriptBehaviour(&component))
    {
        const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
        // The class name known to the script asset wins, then the name of the behaviour's script
        // class. With neither available the result is just " (Script)".
        Object* script = support.getBehaviourScript ? support.getBehaviourScript(component) : nullptr;
        std::string name;
        if (script != nullptr && support.getScriptAssetClassName)
            name = support.getScriptAssetClassName(script);
        else if (ScriptingClassPtr klass = GetBehaviourScriptClass(component))
            name = ScriptingClassGetName(klass);
        return name + " (Script)";
    }
    return component.GetClassName();
}

// On success `error` is cleared. When the component has no game object, or is not in its list, the
// answer is false and `error` keeps its old content, so callers should pass in an empty string.
bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->FindComponentIndex(&component) == -1)
        return false;
    if (component.GetClassID() == Transform::kClassID)
    {
        if (error != nullptr)
            *error = Format("Can't destroy Transform component of '%s'. If you want to destroy the game object, please call 'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                            gameObject->GetName());
        return false;
    }
    const int removedID = component.GetClassID();
    ScriptingClassPtr removedClass = removedID == kMonoBehaviourClassID ? GetBehaviourScriptClass(component) : nullptr;
    std::string dependants;
    int sameType = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int entryClassID = gameObject->GetComponentClassIDAt(i);
        const std::vector<int>& required = GetRequiredComponentClasses(entryClassID);
        // The binary search relies on the list of required classes being sorted in ascending
        // order.
        if (std::binary_search(required.begin(), required.end(), removedID))
        {
            if (!dependants.empty())
                dependants += ", ";
            dependants += Object::ClassIDToString(entryClassID);
        }
        if (Component* entry = gameObject->GetComponentAt(i))
            sameType += IsSameType(*entry, entryClassID, component, removedClass) ? 1 : 0;
    }
    // The component counts itself in sameType. If one dependant needs a class that is present
    // twice, sameType is 2 and either one may go; once a single one is left, sameType is 1 and the
    // removal is refused.
    if (!dependants.empty() && sameType < 2)
    {
        if (error != nullptr)
            *error = Format("Can't remove %s because %s depends on it", GetComponentTypeName(component).c_str(),
                            dependants.c_str());
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

void WillDestroyGameObjectHierarchy(GameObject& root, int& counter)
{
    // Depth first without recursion: very deep hierarchies must not exhaust
    // the stack. Children are pushed last-first so the first child runs first.
    std::vector<int> pending{root.GetInstanceID()};
    while (!pending.empty())
    {
        const int id = pending.back();
        pending.pop_back();
        // Objects wait on the stack as IDs because notifying one object may destroy others still
        // pending; those are skipped here.
        GameObject* gameObject = LookUpAgain<GameObject>(id);
        if (gameObject == nullptr)
            continue;
        // Skipping an activating object also skips its whole subtree, since its children are never
        // pushed. The collecting walk makes the same choice and detaches such an object.
        if (gameObject->IsActivating())
        {
            ErrorString(kGameObjectDuringActivation, id);
            continue;
        }
        gameObject->MarkBeingDestroyed();
        if ((gameObject = LookUpAgain<GameObject>(id)) == nullptr)
            continue;
        // One slot for each component and one for the game object itself: an object with 3
        // components adds 4.
        counter += gameObject->GetComponentCount() + 1;
        Transform* transform = gameObject->GetTransform();
        for (int i = transform != nullptr ? transform->GetChildCount() - 1 : -1; i >= 0; --i)
            if (GameObject* child = ChildGameObject(*transform, i))
                pending.push_back(child->GetInstanceID());
    }
}

// Each frame remembers which child comes next, so a game object is added to the batch only after
// its children have been walked. Objects that are activating stay out of the batch.
void CollectGameObjectHierarchyForDeletion(GameObject& root, BatchDelete& batch)
{
    struct Frame
    {
        int id;
        int nextChild;
    };
    std::vector<Frame> stack{{root.GetInstanceID(), 0}};
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        GameObject* gameObject = LookUpAgain<GameObject>(frame.id);
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (gameObject != nullptr && frame.nextChild == 0 && gameObject->IsActivating())
        {
            // It survives with its subtree, detached, and must not keep a
            // link to the parent about to be freed. Its former siblings move
            // down one slot, so the parent revisits this index.
            const int id = frame.id;
            // The IDs are copied because popping the stack ends the life of `frame`, and the
            // transform is looked up again after it has left its parent.
            const int transformID = transform != nullptr ? transform->GetInstanceID() : 0;
            stack.pop_back();
            if (transform != nullptr)
                transform->RemoveFromParent(kNotifyParent);
            if (Transform* survivor = LookUpAgain<Transform>(transformID))
                survivor->SetParentInternal(nullptr);
            // With children A, B and C where B is activating, nextChild is already 2 when B is
            // visited. Removing B moves C to index 1, and the decrement makes C the next child;
            // without it C would be missed.
            if (!stack.empty())
                --stack.back().nextChild;
            ErrorString(kGameObjectDuringActivation, id);
            continue;
        }
        if (gameObject != nullptr && transform != nullptr && frame.nextChild < transform->GetChildCount())
        {
            // nextChild advances before the push, because growing the stack may move its frames
            // and leave `frame` dangling.
            GameObject* child = ChildGameObject(*transform, frame.nextChild++);
            if (child != nullptr)
                stack.push_back({child->GetInstanceID(), 0});
            continue;
        }
        // Reached when no children are left. An object that no longer exists adds nothing and its
        // frame is just popped.
        if (gameObject != nullptr)
        {
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
                AddToBatchDelete(gameObject->GetComponentAt(i), batch);
            AddToBatchDelete(gameObject, batch);
        }
        stack.pop_back();
    }
}

// Runs no permission checks itself; DestroyGameObject does them before calling. Deactivation,
// notification and leaving the parent are each followed by a lookup, and the function stops if the
// object has gone.
void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    const int id = gameObject.GetInstanceID();
    gameObject.Deactivate(kWillDestroyGameObjectDeactivate);
    GameObject* self = LookUpAgain<GameObject>(id);
    if (self == nullptr)
        return;
    int counter = 0;
    WillDestroyGameObjectHierarchy(*self, counter);
    if ((self = LookUpAgain<GameObject>(id)) == nullptr)
        return;
    if (Transform* transform = self->GetTransform())
        transform->RemoveFromParent(kNotifyParent);
    if ((self = LookUpAgain<GameObject>(id)) == nullptr)
        return;
    // The batch is created with the count from the notification walk, so that walk has to come
    // before it.
    BatchDelete batch;
    CreateBatchDelete(batch, counter);
    CollectGameObjectHierarchyForDeletion(*self, batch);
    CommitBatchDelete(batch);
}
