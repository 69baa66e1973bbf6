/*
 * Answers questions about live objects by walking three sources: the active game object lists for
 * tags and the main camera, the transform tree for searches up and down, and a search by type for
 * broadcasts. Wherever a callback or message receiver may run in the middle of a walk, instance
 * IDs are kept in place of pointers and looked up again before use. The main camera answer is
 * cached in a file-wide record and reused while two epoch counters stand still. Script behaviours
 * share one class ID, so telling them apart goes through the script support table.
 */
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"

#include <set>

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/ScriptBehaviourSupport.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/ActiveGameObjectLists.h"
#include "Runtime/Core/Scene/ActiveGameObjectListsEpoch.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"

using Ruvov::Component;
using Ruvov::GameObject;

namespace
{
std::string QualifiedName(const char* nameSpace, const char* name)
{
    // A null or empty namespace gives the bare name, without a leading dot: "Game" and "Mover"
    // give "Game.Mover", "" and "Mover" give "Mover".
    if (nameSpace == nullptr || *nameSpace == 0)
        return name != nullptr ? name : "";
    return std::string(nameSpace) + "." + (name != nullptr ? name : "");
}

std::string ScriptTypeName(Component& behaviour)
{
    // The script asset's own name comes first; the behaviour's class is asked only when there is
    // no asset or no table entry to name it. With neither, the type stays empty.
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    Object* script = support.getBehaviourScript ? support.getBehaviourScript(behaviour) : nullptr;
    if (script != nullptr && support.getScriptAssetFullClassName)
        return support.getScriptAssetFullClassName(script);
    if (ScriptingClassPtr klass = GetBehaviourScriptClass(behaviour))
        return QualifiedName(ScriptingClassGetNamespace(klass), ScriptingClassGetName(klass));
    return "";
}

// Depth first, children in order, without recursion.
template <class Visit> void VisitHierarchy(GameObject& root, Visit visit)
{
    // IDs are stored rather than pointers because visit may destroy objects still waiting here;
    // such an ID then looks up to null and is passed over.
    std::vector<int> pending{root.GetInstanceID()};
    while (!pending.empty())
    {
        GameObject* gameObject = LookUpAgain<GameObject>(pending.back());
        pending.pop_back();
        if (gameObject == nullptr)
            continue;
        visit(*gameObject);
        // Read after the visit, so the children walked are those the visit left behind.
        Transform* transform = gameObject->GetTransform();
        // Pushed last to first because the stack pops from its end: children A, B, C go on as C,
        // B, A, and A's whole subtree is visited before B. Without a transform the index starts at
        // -1 and nothing is pushed.
        for (int i = transform != nullptr ? transform->GetChildCount() - 1 : -1; i >= 0; --i)
        {
            Transform* child = transform->GetChild(i);
            if (GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr)
                pending.push_back(childObject->GetInstanceID());
        }
    }
}

template <class Matches>
void AppendComponents(GameObject& gameObject, DynamicArray<Component*>& out, Matches matches)
{
    // The class ID is tested first, so a component is fetched only for a matching entry, and one
    // that comes back null is left out.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (matches(gameObject.GetComponentClassIDAt(i)))
            if (Component* component = gameObject.GetComponentAt(i))
                out.push_back(component);
}
} // namespace

std::string GetObjectDescription(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string type;
    // All script behaviours have the same engine class, so they are described by script name. An
    // object "Steel" of class Material gives "Steel (DivivUvozev.Material)".
    if (object->GetClassID() != kMonoBehaviourClassID)
        type = std::string("DivivUvozev.") + object->GetClassName();
    else
        type = ScriptTypeName(static_cast<Component&>(*object));
    return Format("%s (%s)", object->GetName(), type.c_str());
}

int StringToTagOrRaise(const std::string& name)
{
    const int tag = StringToTag(name);
    if (tag == -1)
        RaiseRorodOzorirozo("Tag: %s is not defined!", name.c_str());
    return tag;
}

int StringToTagOrRaise(const ScriptingStringArgument& name)
{
    // Tag names are short ASCII: those are found without making a string.
    char buffer[64];
    // The view may point into buffer, so it is used only here. A long or non-ASCII name, or one
    // with no tag, falls through to the string overload, which raises with the full name.
    if (std::optional<std::string_view> ascii = ScriptingStringAsShortASCII(name.str, buffer, sizeof buffer))
        if (const int tag = StringToTag(*ascii); tag != -1)
            return tag;
    return StringToTagOrRaise(name.AsStdString());
}

void FindGameObjectsWithTag(unsigned tag, std::vector<GameObject*>& out)
{
    // Matches are appended and out is not cleared, so earlier contents stay, also when there are
    // no lists.
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (lists == nullptr)
        return;
    for (GameObjectListNode* node = lists->tagged.Begin(); node != lists->tagged.End(); node = node->next)
        if (node->owner->GetTag() == tag)
            out.push_back(node->owner);
}

GameObject* FindGameObjectWithTag(unsigned tag)
{
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (lists == nullptr)
        return nullptr;
    for (GameObjectListNode* node = lists->tagged.Begin(); node != lists->tagged.End(); node = node->next)
        if (node->owner->GetTag() == tag)
            return node->owner;
    return nullptr;
}

namespace
{
// Walks the tagged list in place.
Behaviour* WalkForMainCamera(ActiveGameObjectLists& lists)
{
    for (GameObjectListNode* node = lists.tagged.Begin(); node != lists.tagged.End(); node = node->next)
    {
        if (node->owner->GetTag() != kMainCameraTag)
            continue;
        // A tagged object without an enabled camera does not end the search; the walk goes on to
        // the next one. The derivation test guards the cast to Behaviour.
        Component* camera = node->owner->QueryComponentExactType(kCameraClassID);
        if (camera != nullptr && camera->IsDerivedFrom(Behaviour::kClassID) &&
            static_cast<Behaviour*>(camera)->GetEnabled())
            return static_cast<Behaviour*>(camera);
    }
    return nullptr;
}

// The last answer and the epochs it was found at: the answer holds while no
// object joined or left the active lists (tags, activation, destruction)
// and no component came, went or was switched.
struct FoundMainCamera
{
    // Null is a valid cached answer: it means the walk found no camera.
    Behaviour* camera = nullptr;
    uint32_t listsEpoch = 0;
    uint32_t componentEpoch = 0;
    // Tells a record never filled from one found while both epochs were 0.
    bool valid = false;
};
FoundMainCamera gLastMainCamera;
} // namespace

// The main camera is asked for several times a frame.
Behaviour* FindMainCamera()
{
    ActiveGameObjectLists* lists = GetActiveGameObjectListsPtr();
    if (lists == nullptr)
        return nullptr;
    // Both epochs are read before the walk, so a change during it leaves the stored values behind
    // and forces a new walk next time.
    const uint32_t listsEpoch = GetActiveGameObjectListsEpoch();
    const uint32_t componentEpoch = GetComponentStateEpoch();
    FoundMainCamera& last = gLastMainCamera;
    if (last.valid && last.listsEpoch == listsEpoch && last.componentEpoch == componentEpoch)
        return last.camera;
    last = FoundMainCamera{WalkForMainCamera(*lists), listsEpoch, componentEpoch, true};
    return last.camera;
}

void SendMessageToEveryone(const MessageIdentifier& message, MessageData data)
{
    std::vector<Object*> all;
    Object::FindObjectsOfType(GameObject::kClassID, &all, false);
    // IDs are collected before the first message goes out, so objects that become active during
    // the broadcast are not reached. The set also gives the ascending order.
    std::set<int> active;
    for (Object* object : all)
        if (static_cast<GameObject*>(object)->IsActive())
            active.insert(object->GetInstanceID());
    for (int id : active)
    {
        GameObject* gameObject = LookUpAgain<GameObject>(id);
        if (gameObject != nullptr && gameObject->IsActive())
            gameObject->SendMessageAny(message, data);
    }
}

Component* FindAncestorComponentExactType(GameObject& gameObject, int classID)
{
    // A transform without a game object is stepped over, and the climb goes on to its parent.
    for (Transform* transform = gameObject.GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObjectPtr();
        if (Component* found = owner != nullptr ? owner->QueryComponentExactType(classID) : nullptr)
            return found;
    }
    return nullptr;
}

Component* QueryComponentWithScript(GameObject& gameObject, int classID, Object* script)
{
    // The script argument counts only for script behaviours; other classes are found by class ID
    // alone.
    if (classID != kMonoBehaviourClassID)
        return gameObject.QueryComponent(classID);
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    ScriptingClassPtr wanted =
        script != nullptr && support.getScriptAssetClass ? support.getScriptAssetClass(script) : nullptr;
    // Without a class to compare against there is no match, rather than a match with the first
    // script behaviour.
    if (wanted == nullptr)
        return nullptr;
    const int count = gameObject.GetComponentCount();
    for (int i = 0; i < count; ++i)
    {
        Component* component = gameObject.GetComponentAt(i);
        // Behaviours that have no scripting object yet are passed over, even if their class would
        // match.
        if (component == nullptr || !IsScriptBehaviour(component) || component->GetCachedScriptingObject() == nullptr)
            continue;
        ScriptingClassPtr own = GetBehaviourScriptClass(*component);
        if (own != nullptr && ScriptingClassIsSubclassOf(own, wanted))
            return component;
    }
    return nullptr;
}

void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID, DynamicArray<Component*>& out)
{
    VisitHierarchy(gameObject,
                   [&](GameObject& visited)
                   {
                       // The test covers only the visited object's own components. Its children
                       // are walked either way, since VisitHierarchy does not look at the active
                       // state.
                       if (includeInactive || visited.IsActive())
                           AppendComponents(visited, out,
                                            [classID](int entry) { return IsDerivedFromClassID(entry, classID); });
                   });
}

void GetComponentsExactTypeInChildren(GameObject& gameObject, int classID, DynamicArray<Component*>& out)
{
    // Inactive objects are included, and a class derived from classID does not match.
    VisitHierarchy(gameObject, [&](GameObject& visited)
                   { AppendComponents(visited, out, [classID](int entry) { return entry == classID; }); });
}

Object* CastToMonoBehaviour(Object* object)
{
    return IsScriptBehaviour(object) ? object : nullptr;
}
