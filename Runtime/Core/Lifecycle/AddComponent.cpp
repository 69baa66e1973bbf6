/*
 * Turns a request for one component into an ordered list of what to create, then creates it.
 * CollectComponentsToAdd calls itself through CollectRequirement and fills two lists: pending
 * takes a class on the way down, ordered takes it once its requirements are in. With A needing B
 * and B needing C, pending reads A, B, C and ordered reads C, B, A. AddComponent walks ordered and
 * has ProduceAndAttachComponent make each entry. Creating can run script code that destroys
 * objects, so pointers are looked up again by instance ID between steps.
 */
#include "Runtime/Core/Lifecycle/AddComponent.h"

#include <strings.h>

#include <vector>

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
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
constexpr int kGeneratedPrefabHideFlag = 8;
constexpr const char* kScriptNamespace = "DivivUvozev";

// Callers may pass a null error when they only need the result. The text replaces what was there,
// which is why AddComponent gives each entry a string of its own.
void SetError(std::string* error, const std::string& message)
{
    if (error != nullptr)
        *error = message;
}

const char* ClassName(int classID) { return Object::ClassIDToString(classID).c_str(); }

bool IsAbstractClass(int classID)
{
    const Object::RTTI* rtti = Object::ClassIDToRTTI(classID);
    // An ID with no type information counts as abstract, so it is refused instead of reaching
    // Produce.
    return rtti == nullptr || rtti->isAbstract;
}

bool IsComponentClass(int classID) { return IsDerivedFromClassID(classID, Component::kClassID); }

// Check 3: an entry already accepted in this request conflicts.
bool ConflictsWithPending(GameObject& gameObject, int classID, const ComponentToAddList& pending, std::string* error)
{
    // Only the conflicts listed for the new class are looked up; a pending entry clashes when its
    // class falls under one of them.
    const std::vector<int>& conflicts = GetConflictingComponentClasses(classID);
    for (const ComponentToAdd& entry : pending)
        for (int conflict : conflicts)
            if (IsDerivedFromClassID(entry.classID, conflict))
            {
                SetError(error, Format("Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                                       ClassName(classID), gameObject.GetName(), ClassName(conflict)));
                return true;
            }
    return false;
}

// Subclasses of the required class count, on the game object or in pending. Counting pending
// entries lets two classes share one requirement and ends circular ones: if A needs B and B needs
// A, A is already pending when B is examined.
bool IsSatisfiedByClass(GameObject& gameObject, int requiredID, const ComponentToAddList& pending)
{
    if (gameObject.CountDerivedComponents(requiredID) != 0)
        return true;
    for (const ComponentToAdd& entry : pending)
        if (IsDerivedFromClassID(entry.classID, requiredID))
            return true;
    return false;
}

// Engine and script requirements both pass through here, so an abstract one is refused with a list
// of usable classes before the general checks see it.
bool CollectRequirement(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                        ComponentToAddList& ordered, ComponentToAddList& pending, std::string* error)
{
    return CheckRequiredClassIsConcrete(gameObject, classID, error) &&
           CollectComponentsToAdd(gameObject, classID, scriptClass, ordered, pending, error);
}

// The script class an entry or a component stands for: a behaviour's own,
// else the one registered for its engine class.
ScriptingClassPtr ScriptClassOfEntry(const ComponentToAdd& entry)
{
    return entry.scriptClass != nullptr ? entry.scriptClass : ClassIDToScriptingClass(entry.classID);
}

bool ComponentMatchesScriptClass(Component& component, ScriptingClassPtr klass)
{
    // The engine class of a behaviour doesn't tell which script it runs, so its script class is
    // compared instead.
    ScriptingClassPtr own = IsScriptBehaviour(&component) ? GetBehaviourScriptClass(component)
                                                          : ClassIDToScriptingClass(component.GetClassID());
    return own != nullptr && ScriptingClassIsSubclassOf(own, klass);
}

bool IsScriptRequirementSatisfied(GameObject& gameObject, ScriptingClassPtr klass, const ComponentToAddList& pending)
{
    // Pending already holds the script whose requirements are being read, so a script that
    // requires its own class is satisfied by its own entry.
    for (const ComponentToAdd& entry : pending)
    {
        ScriptingClassPtr own = ScriptClassOfEntry(entry);
        if (own != nullptr && ScriptingClassIsSubclassOf(own, klass))
            return true;
    }
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentAt(i))
            if (ComponentMatchesScriptClass(*component, klass))
                return true;
    return false;
}

// The order of the tests decides which text wins: status -3 first, then the editor script test,
// then the other codes. An editor script with status -4 therefore gets the editor text, not the
// abstract one.
std::string ScriptStatusMessage(Object& script, int status)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    const char* name = script.GetName();
    const bool editorScript = support.isEditorScript && support.isEditorScript(&script);
    if (status == -3)
        return Format("Can't add script behaviour %s. The scripts file name does not match the name of the class defined in the script!", name);
    if (editorScript)
        return Format("Can't add script behaviour %s because it is an editor script. To attach a script it needs to be outside the 'Editor' folder.", name);
    switch (status)
    {
    case -5: return Format("Can't add script behaviour %s. The script can't be an interface!", name);
    case -4: return Format("Can't add script behaviour %s. The script class can't be abstract!", name);
    case -1: return Format("Script %s has not finished compilation yet. Please wait until compilation of the script has finished and try again.", name);
    case -6: return Format("Can't add script behaviour %s. Generic MonoBehaviours are not supported!", name);
    default: return Format("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!", name);
    }
}

std::string ScriptAssetClassName(Object* script, ScriptingClassPtr klass)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    // The asset's name is preferred when there is an asset and a hook to read it; otherwise the
    // class's own name is used, or an empty text without a class.
    if (script != nullptr && support.getScriptAssetClassName)
        return support.getScriptAssetClassName(script);
    return klass != nullptr ? ScriptingClassGetName(klass) : "";
}

bool CheckScriptMultipleInclusion(GameObject& gameObject, ScriptingClassPtr scriptClass, Object* script,
                                  std::string* error)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    // The limit belongs to the class the hook returns, and null means no limit. If it returns Base
    // and the game object holds a DerivedA, adding a DerivedB is refused although the two classes
    // differ.
    ScriptingClassPtr single =
        support.findClassDisallowingMultipleInclusion ? support.findClassDisallowingMultipleInclusion(scriptClass) : nullptr;
    if (single == nullptr)
        return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAt(i);
        if (!IsScriptBehaviour(component))
            continue;
        ScriptingClassPtr existing = GetBehaviourScriptClass(*component);
        // A behaviour whose class is unknown can't be compared and so doesn't block the new one.
        if (existing == nullptr || !ScriptingClassIsSubclassOf(existing, single))
            continue;
        const std::string added = ScriptAssetClassName(script, scriptClass);
        // When the behaviour present is of the limiting class itself, one sentence is enough; for
        // a subclass the text also names the class that sets the limit.
        if (single == existing)
            SetError(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!", added.c_str(),
                                   gameObject.GetName(), ScriptingClassGetName(existing)));
        else
            SetError(error, Format("Can't add '%s' to %s because a '%s' is already added to the game object!\nA GameObject can only contain one '%s' component",
                                   added.c_str(), gameObject.GetName(), ScriptingClassGetName(existing),
                                   ScriptingClassGetName(single)));
        return false;
    }
    return true;
}

bool CollectScriptRequirements(GameObject& gameObject, ScriptingClassPtr scriptClass, ComponentToAddList& ordered,
                               ComponentToAddList& pending, std::string* error)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    if (!support.getRequiredComponents)
        return true;
    for (ScriptingClassPtr required : support.getRequiredComponents(scriptClass))
    {
        if (required == nullptr || IsScriptRequirementSatisfied(gameObject, required, pending))
            continue;
        const char* nameSpace = ScriptingClassGetNamespace(required);
        const int engineID = Object::StringToClassID(ScriptingClassGetName(required));
        // A requirement is taken as an engine component only if its namespace (ignoring case), its
        // name and its descent from Component all fit. Otherwise it is looked up as a script.
        if (nameSpace != nullptr && strcasecmp(nameSpace, kScriptNamespace) == 0 && engineID != -1 &&
            IsComponentClass(engineID))
        {
            if (!CollectRequirement(gameObject, engineID, nullptr, ordered, pending, error))
                return false;
            continue;
        }
        Object* requiredScript = FindScriptForClass(required);
        // A required class with no script is skipped without an error, so the request itself can
        // still succeed.
        if (requiredScript == nullptr)
            continue;
        ScriptingClassPtr requiredClass =
            support.getScriptAssetClass ? support.getScriptAssetClass(requiredScript) : required;
        // Script requirements all enter under the same engine class ID; the script class beside it
        // tells them apart.
        if (!CollectRequirement(gameObject, kMonoBehaviourClassID, requiredClass, ordered, pending, error))
            return false;
    }
    return true;
}

bool CheckScript(GameObject& gameObject, ScriptingClassPtr scriptClass, ComponentToAddList& ordered,
                 ComponentToAddList& pending, std::string* error)
{
    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    Object* script = FindScriptForClass(scriptClass);
    if (script != nullptr)
    {
        // Status 0 lets the script through, and a missing hook counts as 0.
        const int status = support.getScriptType ? support.getScriptType(script) : 0;
        if (status != 0)
        {
            SetError(error, ScriptStatusMessage(*script, status));
            return false;
        }
    }
    // A behaviour without a script class has no single-instance rule or requirements to read.
    if (scriptClass == nullptr)
        return true;
    // The single-instance test comes first, so a refused script collects no requirements.
    return CheckScriptMultipleInclusion(gameObject, scriptClass, script, error) &&
           CollectScriptRequirements(gameObject, scriptClass, ordered, pending, error);
}
} // namespace

bool CheckRequiredClassIsConcrete(GameObject& gameObject, int classID, std::string* error)
{
    if (!IsAbstractClass(classID))
        return true;
    std::vector<int> derived;
    Object::FindAllDerivedClasses(classID, derived, true);
    // Sorting by class ID keeps the wording the same whatever order the classes are found in.
    std::sort(derived.begin(), derived.end());
    std::string list;
    for (int d : derived)
    {
        // Two candidates X and Y read 'X' or 'Y'; a single one gets no joining word.
        if (!list.empty())
            list += " or ";
        list += "'" + Object::ClassIDToString(d) + "'";
    }
    SetError(error, Format("Adding component failed. Add required component of type %s to the game object '%s' first.",
                           list.c_str(), gameObject.GetName()));
    return false;
}

// The tests on the engine class run before it enters pending, so later entries are compared only
// with classes that passed them. After a false result the lists may be partly filled and must be
// dropped, as AddComponent does.
bool CollectComponentsToAdd(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                            ComponentToAddList& ordered, ComponentToAddList& pending, std::string* error)
{
    if (!IsComponentClass(classID))
    {
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", ClassName(classID)));
        return false;
    }
    // Looks at components already on the game object; the test after it looks at those only
    // planned.
    if (Component* conflicting = gameObject.FindConflictingComponent(classID))
    {
        SetError(error, Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                               ClassName(classID), gameObject.GetName(), conflicting->GetClassName()));
        return false;
    }
    if (ConflictsWithPending(gameObject, classID, pending, error))
        return false;
    if (!CanAddComponent(gameObject, classID))
    {
        SetError(error, Format("Can't add component '%s' to %s because such a component is already added to the game object!",
                               ClassName(classID), gameObject.GetName()));
        return false;
    }
    // Both conditions must hold: an object that carries the flag but isn't persistent passes.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kGeneratedPrefabHideFlag) != 0)
    {
        SetError(error, Format("Can't add component '%s' to %s because the game object is a generated prefab and can only be modified through an AssetPostprocessor.",
                               ClassName(classID), gameObject.GetName()));
        return false;
    }
    // Catches an abstract class that was requested directly; abstract requirements are stopped
    // earlier by CheckRequiredClassIsConcrete.
    if (IsAbstractClass(classID))
    {
        SetError(error, Format("Cannot add component of type '%s' because it is abstract. Add component of type that is derived from '%s' instead.",
                               ClassName(classID), ClassName(classID)));
        return false;
    }
    // This must come before the requirements are collected: nested calls see the entry, so a chain
    // that leads back to this class ends instead of recursing without limit.
    if (!pending.push_back(ComponentToAdd{classID, scriptClass}))
    {
        SetError(error, "Can't add component: out of memory.");
        return false;
    }
    for (int required : GetRequiredComponentClasses(classID))
    {
        // Tested anew on each turn, since collecting one requirement may already have brought in
        // the next.
        if (IsSatisfiedByClass(gameObject, required, pending))
            continue;
        if (!CollectRequirement(gameObject, required, nullptr, ordered, pending, error))
            return false;
    }
    // Script requirements come after the engine's, so whatever the table brought in already counts
    // for them.
    if (classID == kMonoBehaviourClassID && !CheckScript(gameObject, scriptClass, ordered, pending, error))
        return false;
    // Pushed only after all requirements, so they are created before the class that needs them.
    if (!ordered.push_back(ComponentToAdd{classID, scriptClass}))
    {
        SetError(error, "Can't add component: out of memory.");
        return false;
    }
    return true;
}

Component* AddComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass, std::string* error)
{
    ComponentToAddList ordered(kMemTempAlloc);
    ComponentToAddList pending(kMemTempAlloc);
    // Until this succeeds the game object is untouched, so a refusal leaves nothing to undo.
    if (!CollectComponentsToAdd(gameObject, classID, scriptClass, ordered, pending, error))
        return nullptr;
    // Components made before a failure stay; the texts of all failures collect.
    const int gameObjectID = gameObject.GetInstanceID();
    // The requested class is the last entry of ordered, so the final assignment is the result. A
    // requirement that fails earlier leaves only its text in error.
    Component* last = nullptr;
    for (const ComponentToAdd& entry : ordered)
    {
        // Attaching the previous entry can run script code that destroys the game object, so the
        // reference isn't reused across turns.
        GameObject* target = LookUpAgain<GameObject>(gameObjectID);
        if (target == nullptr)
            return nullptr;
        std::string localError;
        last = AddComponentUnchecked(*target, entry.classID, entry.scriptClass, &localError);
        if (!localError.empty() && error != nullptr)
            *error += localError;
    }
    return last;
}

Component* AddComponentUnchecked(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass, std::string* error)
{
    // A script found here takes precedence over the bare class when the behaviour is set up.
    Object* script = FindScriptForClass(scriptClass);
    return ProduceAndAttachComponent(gameObject, classID, scriptClass, script, error);
}

Component* ProduceAndAttachComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass, Object* script,
                                     std::string* error)
{
    // The exact type is asked for, so a transform of a derived class doesn't count. This test also
    // covers AddComponentUnchecked, which skips the collecting step.
    if (classID == Transform::kClassID && gameObject.QueryComponentExactType(Transform::kClassID) != nullptr)
    {
        SetError(error, Format("Can't add a %s component because one is already added.", ClassName(classID)));
        return nullptr;
    }
    Object* produced = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    // An object of the wrong kind has still been created, so it is destroyed before the refusal.
    if (produced == nullptr || !produced->IsDerivedFrom(Component::kClassID))
    {
        if (produced != nullptr)
            DestroySingleObject(produced);
        SetError(error, Format("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    Component* component = static_cast<Component*>(produced);
    // The IDs are taken while both objects exist; after the calls below either pointer may be
    // stale.
    const int componentID = component->GetInstanceID();
    const int gameObjectID = gameObject.GetInstanceID();
    component->Reset();
    // Attaching must come before AwakeFromLoad: a Behaviour reads its game object's active state
    // there to decide whether to join its managers.
    gameObject.AttachComponent(*component);
    if ((component = LookUpAgain<Component>(componentID)) == nullptr)
        return nullptr;

    if (IsScriptBehaviour(component))
    {
        const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
        // The class is passed only when no script was found, so the hook gets at most one of the
        // two.
        if (support.setScriptOrClass)
            support.setScriptOrClass(*component, script, script != nullptr ? nullptr : scriptClass);
        // Setting the script runs script code, which may destroy the behaviour.
        if ((component = LookUpAgain<Component>(componentID)) == nullptr)
            return nullptr;
    }
    // The first Reset ran with neither game object nor script in place; this one runs after both
    // steps.
    component->Reset();
    component->ResetToDefaultSetup();
    if ((component = LookUpAgain<Component>(componentID)) == nullptr)
        return nullptr;

    // Only the two transform classes need this step. If the game object is gone by now, it is
    // skipped.
    if (classID == Transform::kClassID || classID == Transform::kRectTransformClassID)
        if (GameObject* owner = LookUpAgain<GameObject>(gameObjectID))
        {
            owner->EnsureTransformFirst(classID == Transform::kClassID, true);
            if ((component = LookUpAgain<Component>(componentID)) == nullptr)
                return nullptr;
        }
    component->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Waking can run script code that destroys the component; the caller then gets null, not a
    // stale pointer.
    return LookUpAgain<Component>(componentID);
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    std::string name = className != nullptr ? className : "";
    const std::string prefix = std::string(kScriptNamespace) + ".";
    // Case counts here and the prefix is removed once: "DivivUvozev.Foo" becomes "Foo". A name
    // shorter than the prefix doesn't match and stays whole.
    if (name.compare(0, prefix.size(), prefix) == 0)
        name.erase(0, prefix.size());

    const int classID = Object::StringToClassID(name);
    // An engine component wins over a script of the same name. An engine class that isn't a
    // component falls through to the script lookup.
    if (classID != -1 && IsComponentClass(classID))
        return AddComponent(gameObject, classID, nullptr, error);

    const ScriptBehaviourSupport& support = GetScriptBehaviourSupport();
    if (Object* script = support.findScriptByClassName ? support.findScriptByClassName(name) : nullptr)
    {
        // Without the hook the class is null, and a behaviour with no script class is requested.
        ScriptingClassPtr klass = support.getScriptAssetClass ? support.getScriptAssetClass(script) : nullptr;
        return AddComponent(gameObject, kMonoBehaviourClassID, klass, error);
    }
    // Both lookups have failed; the class ID tells an unknown name from an engine class that can't
    // be attached.
    if (classID == -1)
        SetError(error, Format("Can't add component because class '%s' doesn't exist!", name.c_str()));
    else
        SetError(error, Format("Can't add component because '%s' is not derived from Component.", name.c_str()));
    return nullptr;
}

void AddComponentsByNames(GameObject& gameObject, std::initializer_list<const char*> names)
{
    const int gameObjectID = gameObject.GetInstanceID();
    for (const char* name : names)
    {
        // A null name ends the list, and names after it are not added.
        if (name == nullptr)
            return;
        // Adding the previous name may have destroyed the game object; the remaining names then
        // have no target.
        GameObject* target = LookUpAgain<GameObject>(gameObjectID);
        if (target == nullptr)
            return;
        std::string error;
        if (AddComponentByName(*target, name, &error) == nullptr)
            ErrorString(error);
    }
}
