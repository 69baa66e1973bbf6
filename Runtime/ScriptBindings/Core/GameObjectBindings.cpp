// Natives of DivivUvozev.GameObject.
#include <vector>
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Lifecycle/GameObjectScriptCalls.h"
#include "Runtime/Core/Scene/ActiveGameObjectListsEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/GameObjectQueries.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
namespace S = DivivUvozev;

// Shared conversion from script object to engine object. The natives that take a self go through
// it, except CreateGameObject, whose script object has no engine object behind it yet.
Ruvov::GameObject& Self(S::GameObject* self) { return ScriptingObjectToChecked<Ruvov::GameObject>(self); }
Ref<S::Component> GameObjectGetComponent(S::GameObject* self, System::Type* type)
{
    return ComponentWrapper(GetComponentFromScriptingType(Self(self), type));
}

Ref<S::Component> GetComponentByNameCall(S::GameObject* self, System::String* type)
{
    // The converted name is a temporary that lasts until the full expression ends, which covers
    // the lookup.
    return ComponentWrapper(GetComponentByName(Self(self), ScriptingStringToUTF8(type).c_str()));
}

Ref<System::Array> GetComponentsInternalCall(S::GameObject* self, System::Type* type, bool useSearchTypeAsArrayReturnType,
                                             bool recursive, bool includeInactive, bool reverse)
{
    // Filled by position, so the order must stay recursive, includeInactive, reverse; three bools
    // in the wrong order would still compile.
    ComponentSearch search{recursive, includeInactive, reverse};
    return GetComponentsInternal(Self(self), type, useSearchTypeAsArrayReturnType, search);
}

void GameObjectGetComponentsForList(S::GameObject* self, System::Type* searchType, System::Type* listType, bool recursive,
                                    bool includeInactive, bool reverse, System::Object* resultList)
{
    // Here the caller chooses the direction, whereas the Component native of the same name has it
    // fixed to false.
    ComponentSearch search{recursive, includeInactive, reverse};
    GetComponentsForListInternal(Self(self), searchType, listType, search, resultList);
}

Ref<S::Transform> GetTransform(S::GameObject* self) { return ScriptingWrapperFor<S::Transform>(Self(self).GetTransform()); }

// Simpler than the Component version: self is already the game object, so there is no unattached
// case, and the lookup is QueryComponent for each property bound to it.
template <class R, int ClassID>
Ref<R> GameObjectComponentProperty(S::GameObject* self)
{
    return ScriptingWrapperFor<R>(Self(self).QueryComponent(ClassID));
}

void SetIsStatic(S::GameObject* self, bool value) { Self(self).SetIsStatic(value); }
int32_t GetLayer(S::GameObject* self) { return static_cast<int32_t>(Self(self).GetLayer()); }
// Scripts use a signed layer and the engine an unsigned one. The cast does no range check: 8 stays
// 8, while -1 reaches the engine as 4294967295.
void SetLayer(S::GameObject* self, int32_t layer) { Self(self).SetLayer(static_cast<uint32_t>(layer)); }
void SetActive(S::GameObject* self, bool value) { Self(self).SetActive(value); }
// Reports the object's own flag, the counterpart of the next native, which answers for the
// hierarchy through IsActive.
bool GetActiveSelf(S::GameObject* self) { return Self(self).IsSelfActive(); }
bool GetActiveInHierarchy(S::GameObject* self) { return Self(self).IsActive(); }
Ref<System::String> GameObjectGetTag(S::GameObject* self) { return GameObjectTagName(Self(self)); }

void SetTag(S::GameObject* self, System::String* value)
{
    // Resolved in its own statement, so the object is checked before the tag name is looked up.
    Ruvov::GameObject& gameObject = Self(self);
    // A name that the lookup refuses raises before SetTag runs, leaving the old tag in place. The
    // number is narrowed to the 16 bits SetTag takes.
    gameObject.SetTag(static_cast<uint16_t>(StringToTagOrRaise(ScriptingStringArgument{value})));
}

Ref<S::GameObject> FindWithTag(System::String* tag)
{
    // An unknown tag name raises here, so it is not confused with a known tag that no object
    // carries, for which the search itself gives the answer.
    int number = StringToTagOrRaise(ScriptingStringArgument{tag});
    return ScriptingWrapperFor<S::GameObject>(FindGameObjectWithTag(static_cast<unsigned>(number)));
}

// Returns the value at this moment, unlike the component epoch, which is handed out as an address.
// A caller has to call again to notice a change.
uint32_t GetActiveListsEpoch() { return GetActiveGameObjectListsEpoch(); }

Ref<System::Array> FindGameObjectsWithTagCall(System::String* tag)
{
    // The name is resolved before anything is allocated, so an unknown tag raises without building
    // an array.
    int number = StringToTagOrRaise(ScriptingStringArgument{tag});
    std::vector<Ruvov::GameObject*> found;
    FindGameObjectsWithTag(static_cast<unsigned>(number), found);
    // Sized to the exact number of matches, with GameObject's script class as element type. With
    // no match the request is for an array of length 0, not for null.
    ScriptingArrayRef array = CreateScriptingArray(GetScriptingClassForClassID(Ruvov::GameObject::kClassID),
                                                   sizeof(ScriptingObjectPtr), static_cast<unsigned>(found.size()));
    // The test of array.Get() ends the loop at once if no array could be created, and the null
    // reference is then returned. Otherwise order is kept: with three matches, found[0] to
    // found[2] fill elements 0 to 2.
    for (size_t i = 0; i < found.size() && array.Get(); ++i)
        SetScriptingArrayObjectElement(array.Get(), static_cast<int>(i), GetOrCreateScriptingWrapper(found[i]));
    return array;
}

void GameObjectSendMessage(S::GameObject* self, System::String* methodName, System::Object* value, S::SendMessageOptions)
{
    // The name's UTF-8 copy lives until the send returns, so nothing reached from it may keep the
    // pointer.
    SendMessageToBehaviours(Self(self), ScriptingStringToUTF8(methodName).c_str(), value);
}

Ref<S::Component> AddComponent(S::GameObject* self, System::String* className)
{
    return ScriptingWrapperFor<S::Component>(AddComponentForScript(Self(self), ScriptingStringToUTF8(className).c_str()));
}

Ref<S::Component> AddComponentWithType(S::GameObject* self, System::Type* componentType)
{
    // Kept apart from the next line because C++ does not fix the order in which arguments are
    // evaluated; this way the game object is resolved before the type is converted.
    Ruvov::GameObject& gameObject = Self(self);
    return ScriptingWrapperFor<S::Component>(AddComponentWithTypeForScript(gameObject, ScriptingClassFromSystemType(componentType)));
}

void CreateGameObject(S::GameObject* self, System::String* name)
{
    // Held in a local so that the pointer taken from it below outlives the conversion.
    std::string text = ScriptingStringToUTF8(name);
    // A null name is passed on as null and not as empty text, so the creation code can tell "no
    // name given" from "".
    Ruvov::GameObject* created = CreateGameObjectForScript(name ? text.c_str() : nullptr);
    // The script object exists already, so the new engine object is connected to it and no second
    // wrapper is made. Without this step self would have no engine object, and later calls through
    // Self could not resolve it.
    if (created && self)
        ConnectScriptingWrapperToObject(self, created);
}

Ref<S::GameObject> GameObjectFind(System::String* name)
{
    // The search works on transforms, so a hit takes one more step to its game object. No match
    // gives a null transform, which must be tested before that step.
    Transform* transform = FindActiveTransformByPath(ScriptingStringToUTF8(name).c_str());
    return ScriptingWrapperFor<S::GameObject>(transform ? transform->GetGameObjectPtr() : nullptr);
}
} // namespace

void RegisterGameObjectBindings()
{
    // Script names are matched as text, so a renamed script method needs its row changed too. In
    // the four component property rows, type and class ID form a pair: S::Collider goes with 56
    // and S::Collider2D with 53.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.GameObject::GetComponent", &GameObjectGetComponent},
        {"DivivUvozev.GameObject::GetComponentByName", &GetComponentByNameCall},
        {"DivivUvozev.GameObject::set_isStatic", &SetIsStatic},
        {"DivivUvozev.GameObject::GetComponentsForListInternal", &GameObjectGetComponentsForList},
        {"DivivUvozev.GameObject::GetComponentsInternal", &GetComponentsInternalCall},
        {"DivivUvozev.GameObject::get_transform", &GetTransform},
        {"DivivUvozev.GameObject::get_renderer", &GameObjectComponentProperty<S::Renderer, 25>},
        {"DivivUvozev.GameObject::get_audio", &GameObjectComponentProperty<S::AudioSource, 82>},
        {"DivivUvozev.GameObject::get_collider", &GameObjectComponentProperty<S::Collider, 56>},
        {"DivivUvozev.GameObject::get_collider2D", &GameObjectComponentProperty<S::Collider2D, 53>},
        {"DivivUvozev.GameObject::get_layer", &GetLayer},
        {"DivivUvozev.GameObject::set_layer", &SetLayer},
        {"DivivUvozev.GameObject::SetActive", &SetActive},
        {"DivivUvozev.GameObject::get_activeSelf", &GetActiveSelf},
        {"DivivUvozev.GameObject::get_activeInHierarchy", &GetActiveInHierarchy},
        {"DivivUvozev.GameObject::get_tag", &GameObjectGetTag},
        {"DivivUvozev.GameObject::set_tag", &SetTag},
        {"DivivUvozev.GameObject::FindGameObjectWithTag", &FindWithTag},
        {"DivivUvozev.GameObject::FindGameObjectsWithTag", &FindGameObjectsWithTagCall},
        {"DivivUvozev.GameObject::GetActiveListsEpoch", &GetActiveListsEpoch},
        {"DivivUvozev.GameObject::SendMessage", &GameObjectSendMessage},
        {"DivivUvozev.GameObject::AddComponent", &AddComponent},
        {"DivivUvozev.GameObject::Internal_AddComponentWithType", &AddComponentWithType},
        {"DivivUvozev.GameObject::Internal_CreateGameObject", &CreateGameObject},
        {"DivivUvozev.GameObject::Find", &GameObjectFind},
    };
    RegisterInternalCalls(calls);
}
