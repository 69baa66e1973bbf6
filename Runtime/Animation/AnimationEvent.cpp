/*
 * Calls the script method named by an animation event on the script behaviours of one game object.
 * FireEvent walks the components, FireEventAt finds and invokes the method on one behaviour, and
 * AddEventArgument fills its single parameter from the matching event field. Script code may
 * destroy things while it runs, so the walk notes instance IDs before the first call and looks
 * them up again before it touches the record, the receiver or the game object.
 */
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

#include <cstring>

namespace
{
constexpr int kEventSignatureErrorLine = 120;
constexpr int kMonoBehaviourClassID = 114;

// Runtime type codes of the parameters an event can fill.
enum EventParameterCode
{
    kEventParameterInt = 8,
    kEventParameterFloat = 12,
    kEventParameterString = 14,
};

void LogEventSignatureError(const MonoBehaviour& behaviour, const AnimationEvent& event)
{
    const std::string text = Format(
        "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the parameter "
        "can only be: string, float, int, enum, Object and AnimationEvent.",
        event.functionName.c_str(), behaviour.GetScriptClassName().c_str());
    LogAt(text, {kEventSignatureErrorLine}, kLogModeError, behaviour.GetInstanceID());
}

// The script-side event points at the record through m_Ptr while the call
// runs; the object is made without running its constructor.
void SetScriptEventRecord(ScriptingObjectPtr scriptEvent, AnimationEvent* record)
{
    ScriptingClassPtr klass = ScriptingObjectGetClass(scriptEvent);
    // The pointer's bytes are copied to wherever the runtime placed the field; a null record
    // writes a null pointer, which is how the link is cut after the call.
    if (ScriptingFieldPtr field = ScriptingClassGetField(klass, "m_Ptr"))
        std::memcpy(reinterpret_cast<char*>(scriptEvent) + ScriptingFieldGetOffset(field), &record, sizeof(record));
    // Zeroed on every pointer write, since the record stays with the caller and not with the
    // script object.
    if (ScriptingFieldPtr owns = ScriptingClassGetField(klass, "m_OwnsData"))
        *(reinterpret_cast<char*>(scriptEvent) + ScriptingFieldGetOffset(owns)) = 0;
}

// Fills the one argument from the event by the parameter's class; false
// when the parameter is of a type an event cannot fill.
bool AddEventArgument(ScriptingInvocation& invocation, ScriptingTypePtr parameter, AnimationEvent& event,
                      ScriptingObjectRef& keepAlive)
{
    // The plain type codes are tested first and the class tests follow; an enum parameter reaches
    // the last test and takes the int value.
    const int code = ScriptingTypeGetTypeCode(parameter);
    ScriptingClassPtr parameterClass = ScriptingTypeGetClassOrElementClass(parameter);
    const CommonScriptClasses& common = GetMonoManager().GetCommonClasses();
    if (code == kEventParameterFloat)
        invocation.arguments.AddFloat(event.floatParameter);
    else if (code == kEventParameterInt)
        invocation.arguments.AddInt(event.intParameter);
    else if (code == kEventParameterString)
    {
        // The reference belongs to the caller's frame, so the new string stays referenced until
        // the invocation is over.
        keepAlive = ScriptingObjectRef(ScriptingStringNew(event.data.c_str()).Get());
        invocation.arguments.AddObject(keepAlive.Get());
    }
    else if (parameterClass != nullptr && parameterClass == common.animationEvent)
    {
        keepAlive = ScriptingObjectNew(common.animationEvent);
        // A failed allocation is reported to the caller like an unsupported parameter type.
        if (!keepAlive.Get())
            return false;
        SetScriptEventRecord(keepAlive.Get(), &event);
        invocation.arguments.AddObject(keepAlive.Get());
    }
    else if (parameterClass != nullptr && common.engineObject != nullptr && ScriptingClassIsSubclassOf(parameterClass, common.engineObject))
        invocation.arguments.AddObject(GetOrCreateScriptingWrapper(event.objectReferenceParameter));
    else if (parameterClass != nullptr && ScriptingClassIsEnum(parameterClass))
        invocation.arguments.AddInt(event.intParameter);
    else
        return false;
    return true;
}

// The instance IDs of what a receiver may destroy under the walk.
struct EventWalkObjects
{
    int recordOwner = 0; // 0: the record outlives the walk
    int receiver = 0;
    int gameObject = 0;

    // Goes by ID because the pointer itself may be stale after a script call.
    bool RecordThere() const { return recordOwner == 0 || Object::IDToPointer(recordOwner) != nullptr; }
    bool AllThere() const
    {
        return RecordThere() && Object::IDToPointer(receiver) != nullptr && Object::IDToPointer(gameObject) != nullptr;
    }
};

// False when the record may be gone after the call.
bool FireEventAt(AnimationEvent& event, AnimationState* state, MonoBehaviour& behaviour, const EventWalkObjects& walk)
{
    ScriptingMethod method;
    // A behaviour without a script instance or without such a method is passed over silently;
    // nothing ran, so the walk goes on.
    if (!behaviour.GetInstance() || !FindMethod(behaviour, method, event.functionName.c_str()))
        return true;
    ScriptingInvocation invocation(method);
    invocation.object = behaviour.GetInstance();
    invocation.objectInstanceIDContextForException = behaviour.GetInstanceID();
    ScriptingObjectRef argument;
    const int parameterCount = ScriptingMethodGetArgumentCount(method.method);
    // With two or more parameters no argument is built, and with none the method is invoked
    // without one.
    if (parameterCount > 1 ||
        (parameterCount == 1 && !AddEventArgument(invocation, ScriptingMethodGetParameterType(method.method, nullptr, 0), event, argument)))
    {
        LogEventSignatureError(behaviour, event);
        return true;
    }

    // Keeps the script object referenced across the call, so that its cached native pointer can be
    // read afterwards even if the behaviour is gone.
    ScriptingObjectRef instance(behaviour.GetInstance());
    // The earlier setting is put back rather than cleared, so an event fired from inside another
    // event's method does not lift the outer call's block.
    const bool wasDisabled = GetDisableImmediateDestruction();
    SetDisableImmediateDestruction(true);
    event.stateSender = state;
    ScriptingObjectRef result = invocation.Invoke();
    SetDisableImmediateDestruction(wasDisabled);
    // A receiver that destroyed its own behaviour starts nothing on it.
    if (result.Get() && ScriptingWrapperGetCachedPtr(instance.Get()))
        HandleCoroutineReturnValue(behaviour, method, result.Get());
    // Script code may keep the event object after the call, so its pointer to the record is cut.
    // This writes to the script object alone and can therefore come before the record check.
    if (argument.Get() && ScriptingObjectGetClass(argument.Get()) == GetMonoManager().GetCommonClasses().animationEvent)
        SetScriptEventRecord(argument.Get(), nullptr);
    if (!walk.RecordThere())
        return false;
    event.stateSender = nullptr;
    return true;
}
} // namespace

bool FireEvent(AnimationEvent& event, AnimationState* state, Ruvov::Component& receiver, const Object* recordOwner)
{
    Ruvov::GameObject* gameObject = receiver.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return true;
    // Taken before the first call, because neither object may be read for its ID once a receiver
    // has run.
    const EventWalkObjects walk{recordOwner != nullptr ? recordOwner->GetInstanceID() : 0, receiver.GetInstanceID(),
                                gameObject->GetInstanceID()};
    // By position over the current list, read again after every call.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAt(i) != kMonoBehaviourClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAt(i));
        if (behaviour == nullptr)
            continue;
        // The record is checked inside FireEventAt; the receiver and game object are checked here,
        // before the loop condition reads the component count again.
        if (!FireEventAt(event, state, *behaviour, walk) || !walk.AllThere())
            return false;
    }
    return true;
}
