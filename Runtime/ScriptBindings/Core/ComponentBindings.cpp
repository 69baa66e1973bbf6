// Natives of DivivUvozev.Component.
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/MonoCalls/ComponentQueries.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/GameObjectQueries.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
namespace S = DivivUvozev;

// First step of the natives here that cannot work without a game object. The engine pointer may be
// null, since a component can exist unattached; that case raises, so callers get a reference they
// can use without a check of their own.
Ruvov::GameObject& AttachedGameObject(S::Component* self)
{
    Ruvov::GameObject* gameObject = ScriptingObjectToChecked<Ruvov::Component>(self).GetGameObjectPtr();
    // The raise has to leave the function: the line after it dereferences the pointer.
    if (!gameObject)
        RaiseRorodOzorirozo("The component is not attached to any game object!");
    return *gameObject;
}

// The component properties: one scan of the component list by class ID.
template <class R, int ClassID, bool Exact>
Ref<R> AttachedComponentProperty(S::Component* self)
{
    Ruvov::GameObject& gameObject = AttachedGameObject(self);
    // ClassID and Exact are template arguments, so the choice is settled per instantiation.
    // get_camera, with <S::Camera, 20, true>, ends in QueryComponentExactType(20); get_renderer,
    // with <S::Renderer, 25, false>, ends in QueryComponent(25).
    return ScriptingWrapperFor<R>(Exact ? gameObject.QueryComponentExactType(ClassID) : gameObject.QueryComponent(ClassID));
}

Ref<S::Transform> InternalGetTransform(S::Component* self)
{
    // The transform comes from the game object directly, without a class ID query. An unattached
    // component raises here.
    return ScriptingWrapperFor<S::Transform>(AttachedGameObject(self).GetTransform());
}

Ref<S::GameObject> InternalGetGameObject(S::Component* self)
{
    // Bypasses AttachedGameObject on purpose of its result: an unattached component hands a null
    // pointer to the wrapper lookup and does not raise "not attached".
    return ScriptingWrapperFor<S::GameObject>(ScriptingObjectToChecked<Ruvov::Component>(self).GetGameObjectPtr());
}

// Returns the counter's address, not its value, so a caller that keeps the pointer can read the
// current epoch later without another native call. The counter must therefore stay at this address
// while scripts run.
const std::atomic<uint32_t>* ComponentStateEpochCounter() { return &GetComponentStateEpochCounter(); }

// component.gameObject().activeInHierarchy() without the wrapper: no game
// object answers as the null wrapper's member call would.
bool GetGameObjectActiveInHierarchy(S::Component* self)
{
    // AttachedGameObject would not do here, because its "not attached" error differs from the null
    // reference the longer script expression gives.
    Ruvov::GameObject* gameObject = ScriptingObjectToChecked<Ruvov::Component>(self).GetGameObjectPtr();
    if (!gameObject)
        ScriptRuntime::ThrowNullReference();
    // Must stay the same test as get_activeInHierarchy of GameObject, which also answers with
    // IsActive and not with the object's own flag.
    return gameObject->IsActive();
}

Ref<S::Component> ComponentGetComponent(S::Component* self, System::Type* type)
{
    // The query yields an untyped script object; ComponentWrapper narrows it to the declared
    // return type.
    return ComponentWrapper(GetComponentFromScriptingType(AttachedGameObject(self), type));
}

void ComponentGetComponentsForList(S::Component* self, System::Type* searchType, System::Type* listType, bool recursive,
                                   bool includeInactive, System::Object* resultList)
{
    // The fields are filled by position: recursive, includeInactive, reverse. The script signature
    // has no reverse argument, so it is fixed to false; the GameObject native passes its caller's
    // choice.
    ComponentSearch search{recursive, includeInactive, false};
    GetComponentsForListInternal(AttachedGameObject(self), searchType, listType, search, resultList);
}

Ref<System::String> ComponentGetTag(S::Component* self) { return GameObjectTagName(AttachedGameObject(self)); }

void ComponentSendMessage(S::Component* self, System::String* methodName, System::Object* value, S::SendMessageOptions)
{
    // The UTF-8 text is a temporary that lives until this call returns, so the pointer is good for
    // the duration of the send and no longer.
    SendMessageToBehaviours(AttachedGameObject(self), ScriptingStringArgument{methodName}.ToUTF8().c_str(), value);
}
} // namespace

void RegisterComponentBindings()
{
    // Each script name is tied to its function by text. In the property rows the script type and
    // the class ID are written side by side and must change together, or the component found would
    // be wrapped as another type.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Component::InternalGetTransform", &InternalGetTransform},
        {"DivivUvozev.Component::InternalGetGameObject", &InternalGetGameObject},
        {"DivivUvozev.Component::get_rigidbody", &AttachedComponentProperty<S::Rigidbody, 54, false>},
        {"DivivUvozev.Component::get_rigidbody2D", &AttachedComponentProperty<S::Rigidbody2D, 50, true>},
        {"DivivUvozev.Component::get_camera", &AttachedComponentProperty<S::Camera, 20, true>},
        {"DivivUvozev.Component::get_animation", &AttachedComponentProperty<S::Animation, 111, true>},
        {"DivivUvozev.Component::get_renderer", &AttachedComponentProperty<S::Renderer, 25, false>},
        {"DivivUvozev.Component::get_audio", &AttachedComponentProperty<S::AudioSource, 82, false>},
        {"DivivUvozev.Component::get_collider", &AttachedComponentProperty<S::Collider, 56, false>},
        {"DivivUvozev.Component::get_collider2D", &AttachedComponentProperty<S::Collider2D, 53, false>},
        {"DivivUvozev.Component::get_particleSystem", &AttachedComponentProperty<S::ParticleSystem, 198, false>},
        {"DivivUvozev.Component::get_tag", &ComponentGetTag},
        {"DivivUvozev.Component::GetComponent", &ComponentGetComponent},
        {"DivivUvozev.Component::GetComponentsForListInternal", &ComponentGetComponentsForList},
        {"DivivUvozev.Component::SendMessage", &ComponentSendMessage},
        {"DivivUvozev.Component::INTERNAL_GetComponentStateEpochCounter", &ComponentStateEpochCounter},
        {"DivivUvozev.Component::INTERNAL_GetGameObjectActiveInHierarchy", &GetGameObjectActiveInHierarchy},
    };
    RegisterInternalCalls(calls);
}
