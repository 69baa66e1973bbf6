/*
 * Runs script methods for engine messages and for calls by method or name. A message index leads
 * to a cached method, the message data becomes its argument, and an enumerator that comes back is
 * handed on to start a coroutine. Direct calls go through CallMethod, which converts a single
 * loose argument or leaves the matching to a script-side binder. A script may destroy its own
 * behaviour during a call, so the paths that go on afterwards hold the script instance and ask it
 * whether the behaviour is still there.
 */
#include "Runtime/MonoCalls/MessageCalls.h"
#include <cmath>
#include <cstring>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/ContactConversion.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

// Console line numbers of this file's messages.
constexpr int kParameterMismatchLine = 1282; // "... couldn't be called because the expected parameter ..."
constexpr int kMissingParameterLine = 893;   // "Calling function %s with no parameters but the function requires %d."
constexpr int kExtraParametersLine = 899;    // "Calling function %s with 1 parameter but the function requires %d."

namespace
{
// Runtime type codes of parameters.
enum TypeCode
{
    // These values are compared with what ScriptingTypeGetTypeCode returns, so they must keep the
    // runtime's numbering.
    kTypeInt = 8,
    kTypeSingle = 12,
    kTypeDouble = 13,
    kTypeString = 14,
    kTypeValueType = 17,
    kTypeClass = 18,
    kTypeObject = 28,
};

// The cache holds the fixed methods first and then one slot per message index, so message 3 sits
// at kFixedMethodCount + 3. The result points into the cache and is null when the script has no
// such method.
const ScriptingMethod* MessageMethod(const MonoBehaviour& behaviour, int messageIndex)
{
    MonoScriptCache* cache = behaviour.GetScriptCache();
    // A negative index must be refused before the cast to size_t, which would turn it into a huge
    // number.
    if (!cache || !behaviour.GetInstance() || messageIndex < 0)
        return nullptr;
    size_t entry = size_t(kFixedMethodCount) + size_t(messageIndex);
    if (entry >= cache->methods.size() || cache->methods[entry].IsEmpty())
        return nullptr;
    return &cache->methods[entry];
}

bool HasMethodNamed(const MonoBehaviour& behaviour, const char* name)
{
    MonoScriptCache* cache = behaviour.GetScriptCache();
    return cache && cache->methodsByName.count(name) != 0;
}

// False when the object argument does not fit the method's first parameter.
bool ObjectArgumentFits(MonoBehaviour& behaviour, ScriptingMethodPtr method, ScriptingObjectPtr object)
{
    // A null reference has no class to compare, so it is passed on to the method as it is.
    if (!object)
        return true;
    ScriptingTypePtr type = ScriptingMethodGetParameterType(method, nullptr, 0);
    ScriptingClassPtr expected = type ? ScriptingTypeGetClassOrElementClass(type) : nullptr;
    ScriptingClassPtr actual = ScriptingObjectGetClass(object);
    if (!expected || ScriptingClassIsSubclassOf(actual, expected))
        return true;
    // The mismatch is logged against the behaviour and the message is dropped; nothing is thrown.
    std::string text = Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                              ScriptingMethodGetName(method), ScriptingClassGetName(expected), ScriptingClassGetName(actual));
    LogAt(text, {kParameterMismatchLine}, kLogModeError, behaviour.GetInstanceID());
    return false;
}

// Adds the message's argument; false when the call must not happen.
bool AddMessageArgument(MonoBehaviour& behaviour, ScriptingInvocation& invocation, const MessageData& data,
                        ScriptingObjectRef& keepAlive)
{
    ScriptingArguments& arguments = invocation.arguments;
    switch (data.type)
    {
    case kNoParameter: return true;
    case kIntParameter: arguments.AddInt(data.GetInt()); return true;
    case kBoolParameter: arguments.AddBoolean(data.GetBool()); return true;
    case kFloatParameter: arguments.AddFloat(data.GetFloat()); return true;
    case kScriptObjectParameter:
    {
        // Checked here because this argument comes from script code and can be of any class,
        // unlike the engine's own arguments.
        auto* object = static_cast<ScriptingObjectPtr>(data.scriptObject);
        if (!ObjectArgumentFits(behaviour, invocation.method.method, object))
            return false;
        arguments.AddObject(object);
        return true;
    }
    case kCollisionParameter:
        // The converted object is held by the caller's reference, which lasts until the method has
        // returned.
        keepAlive = ConvertContactToCollision(data.GetPointer<void>());
        break;
    case kCollision2DParameter:
        keepAlive = ConvertContactToCollision2D(data.GetPointer<void>());
        break;
    // All remaining message types are taken to carry an engine object. A new type with any other
    // pointer needs its own case above.
    default: arguments.AddObject(GetOrCreateScriptingWrapper(data.GetPointer<Object>())); return true;
    }
    arguments.AddObject(keepAlive.Get());
    return true;
}

// The detail text is itself a format, filled with the method's name first and the parameter count
// second.
void LogCallFailure(MonoBehaviour& behaviour, ScriptingMethodPtr method, const char* detail, int count, int line)
{
    const char* name = ScriptingMethodGetName(method);
    std::string text = Format("Failed to call function %s of class %s\n", name, behaviour.GetScriptClassName().c_str()) +
                       Format(detail, name, count);
    LogAt(text, {line}, kLogModeError, behaviour.GetInstanceID());
}

// The argument's numeric value as a double, for the conversions between int, single and double.
bool ReadNumber(ScriptingObjectPtr boxed, int typeCode, double& out)
{
    // Unboxing gives the address of the raw value, so typeCode must be that of the boxed object's
    // own class. A double holds every int and single exactly, so nothing is lost on this side.
    const void* value = ScriptingObjectUnbox(boxed);
    if (typeCode == kTypeInt)
        out = *static_cast<const int32_t*>(value);
    else if (typeCode == kTypeSingle)
        out = *static_cast<const float*>(value);
    else if (typeCode == kTypeDouble)
        out = *static_cast<const double*>(value);
    else
        return false;
    return true;
}

// Equal codes are no conversion: AddLooseArgument has already copied such values unchanged.
bool IsConvertiblePair(int to, int from)
{
    bool numeric = to == kTypeInt || to == kTypeSingle || to == kTypeDouble;
    bool source = from == kTypeInt || from == kTypeSingle || from == kTypeDouble;
    return numeric && source && to != from;
}

ScriptingObjectRef BoxConverted(int typeCode, double value)
{
    // Conversion to int drops the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (typeCode == kTypeInt)
        return ScriptRuntime::Box(int32_t(std::trunc(value)));
    if (typeCode == kTypeSingle)
        return ScriptRuntime::Box(float(value));
    return ScriptRuntime::Box(value);
}

// Adds the one argument the way the parameter takes it; adds nothing when
// it does not fit (the call then goes through the runtime's binder).
void AddLooseArgument(ScriptingArguments& arguments, ScriptingTypePtr parameter, ScriptingObjectPtr argument,
                      ScriptingObjectRef& converted)
{
    int code = ScriptingTypeGetTypeCode(parameter);
    ScriptingClassPtr parameterClass = ScriptingTypeGetClassOrElementClass(parameter);
    ScriptingClassPtr argumentClass = ScriptingObjectGetClass(argument);
    int argumentCode = ScriptingTypeGetTypeCode(ScriptingClassGetType(argumentClass));
    // This range includes int, single and double. A single of 2.5 for an int parameter has codes 8
    // and 12, is read as 2.5 and boxed again as 2.
    if (code >= 2 && code <= 13)
    {
        double number = 0;
        if (code == argumentCode)
            arguments.AddStruct(ScriptingObjectUnbox(argument));
        else if (IsConvertiblePair(code, argumentCode) && ReadNumber(argument, argumentCode, number))
        {
            // The argument added next is an address inside this box, so the box is kept in the
            // caller's reference rather than in a local one.
            converted = BoxConverted(code, number);
            arguments.AddStruct(ScriptingObjectUnbox(converted.Get()));
        }
        // Leaves even when nothing was added, so a pair such as a string for an int parameter
        // reaches the binder.
        return;
    }
    // A value type must match exactly, while a class parameter also takes derived classes and an
    // object parameter takes anything, boxed values included.
    if ((code == kTypeString && argumentCode == kTypeString) || code == kTypeObject ||
        (code == kTypeValueType && argumentClass == parameterClass) ||
        (code == kTypeClass && ScriptingClassIsSubclassOf(argumentClass, parameterClass)))
    {
        // Value types are passed as the address of their data, references as the object itself.
        if (code == kTypeValueType)
            arguments.AddStruct(ScriptingObjectUnbox(argument));
        else
            arguments.AddObject(argument);
    }
}

// Calls a script helper with the instance, the method's name and the argument. Only the name is
// passed, so the helper does its own choice of method. Exceptions are not logged here but returned
// to the caller.
ScriptingObjectRef InvokeThroughBinder(MonoBehaviour& behaviour, ScriptingMethodPtr method, ScriptingObjectPtr argument,
                                       ScriptingExceptionRef* exception)
{
    ScriptingInvocation invocation(GetMonoManager().GetCommonClasses().setupCoroutineInvokeMember);
    invocation.logException = false;
    invocation.arguments.AddObject(behaviour.GetInstance());
    invocation.arguments.AddString(ScriptingMethodGetName(method));
    invocation.arguments.AddObject(argument);
    return invocation.InvokeWithException(exception);
}
} // namespace

// Delivers one engine message to a behaviour. A script without a method for it is left quietly,
// and so is a disabled one if the message has the option that spares disabled scripts; other
// messages still reach disabled behaviours.
void HandleScriptMessage(Object* receiver, int messageIndex, MessageData& data)
{
    MonoBehaviour& behaviour = *static_cast<MonoBehaviour*>(receiver);
    const ScriptingMethod* method = MessageMethod(behaviour, messageIndex);
    if (!method)
        return;
    const MessageIdentifier message = Ruvov::GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageIndex);
    if (!behaviour.GetEnabled() && message.HasOption(MessageIdentifier::kNotToDisabledScripts))
        return;
    ScriptingInvocation invocation(*method);
    invocation.object = behaviour.GetInstance();
    invocation.objectInstanceIDContextForException = behaviour.GetInstanceID();
    // Declared outside the argument step so that a converted collision object outlives the
    // invocation.
    ScriptingObjectRef argument;
    if (!AddMessageArgument(behaviour, invocation, data, argument))
        return;
    ScriptingObjectRef instance(behaviour.GetInstance());  // the call may destroy the behaviour
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = invocation.InvokeWithException(&exception);
    // The wrapper's cached pointer is null once the engine object is destroyed. It has to be
    // tested before the behaviour reference is used again, and a coroutine is started only if the
    // call did not throw.
    if (!exception.Get() && result.Get() && ScriptingWrapperGetCachedPtr(instance.Get()))
        HandleCoroutineReturnValue(behaviour, *method, result.Get());
}

// Answers only whether a method exists. The enabled state is left to the handler, so a message may
// be reported as handled and still not run.
bool CanHandleScriptMessage(Object* receiver, int messageIndex, MessageData&)
{
    return MessageMethod(*static_cast<MonoBehaviour*>(receiver), messageIndex) != nullptr;
}

void RegisterScriptMessageHandler()
{
    // Registering for MonoBehaviour's class ID is what makes the static casts of the receiver in
    // both callbacks valid.
    Ruvov::GameObject::RegisterAllMessagesHandler(MonoBehaviour::kClassID, &HandleScriptMessage, &CanHandleScriptMessage);
}

// Turns the names of the script's methods into a bit mask of the messages it takes. Without an
// instance the mask is 0.
uint32_t CalculateScriptSupportedMessages(const MonoBehaviour& behaviour)
{
    if (!behaviour.GetInstance())
        return 0;
    auto has = [&](const char* name) { return HasMethodNamed(behaviour, name); };
    uint32_t mask = 0;
    if (has("OnCollisionStay"))
        mask |= Ruvov::kHasCollisionStay;
    // Enter and exit share one bit, so having either sets it, while stay has its own. In 2D all
    // three share a single bit.
    if (has("OnCollisionEnter") || has("OnCollisionExit"))
        mask |= Ruvov::kHasCollisionEnterExit;
    if (has("OnWillRenderObject"))
        mask |= Ruvov::kHasOnWillRenderObject;
    if (has("OnAnimatorMove"))
        mask |= Ruvov::kHasOnAnimatorMove;
    if (has("OnAnimatorIK"))
        mask |= Ruvov::kHasOnAnimatorIK;
    if (has("OnCollisionEnter2D") || has("OnCollisionExit2D") || has("OnCollisionStay2D"))
        mask |= Ruvov::kHasCollision2D;
    return mask;
}

bool FindMethod(const MonoBehaviour& behaviour, ScriptingMethod& out, const char* name)
{
    // Emptied first, so a failed search never leaves the caller with an earlier method.
    out = kEmptyScriptingMethod;
    if (name && behaviour.GetInstance())
        out = FindScriptingMethod(behaviour.GetClass(), name, kMethodSearchInstanceOnly);
    return !out.IsEmpty();
}

// Calls a method with at most one argument. A refused call returns null with no exception set,
// which looks the same as a method that returned nothing; the log entry is the only difference.
ScriptingObjectRef CallMethod(MonoBehaviour& behaviour, ScriptingMethod method, ScriptingObjectPtr argument,
                              ScriptingExceptionRef* exception)
{
    *exception = nullptr;
    int count = ScriptingMethodGetArgumentCount(method.method);
    ScriptingInvocation invocation(method);
    invocation.object = behaviour.GetInstance();
    invocation.logException = false;
    // An argument given to a method without parameters is dropped, not reported.
    if (count == 0)
        return invocation.InvokeWithException(exception);
    // Null means no argument was given, so even a method with a single reference parameter is
    // refused here.
    if (!argument)
    {
        LogCallFailure(behaviour, method.method, "Calling function %s with no parameters but the function requires %d.",
                       count, kMissingParameterLine);
        return nullptr;
    }
    // Parameter counts above one cannot be met: a method with two is logged with the number 2 and
    // not called.
    if (count > 1)
    {
        LogCallFailure(behaviour, method.method, "Calling function %s with 1 parameter but the function requires %d.",
                       count, kExtraParametersLine);
        return nullptr;
    }
    ScriptingObjectRef converted;
    AddLooseArgument(invocation.arguments, ScriptingMethodGetParameterType(method.method, nullptr, 0), argument, converted);
    // The count tells whether the argument was accepted: 1 means it was added directly, 0 means no
    // rule fitted and the binder has to try.
    if (invocation.arguments.GetCount() == 1)
        return invocation.InvokeWithException(exception);
    return InvokeThroughBinder(behaviour, method.method, argument, exception);
}

Coroutine* CallMethodStartingCoroutine(MonoBehaviour& behaviour, ScriptingMethod method, ScriptingObjectPtr argument)
{
    // Keeps the script object alive through the call, since both the log entry and the test for a
    // destroyed behaviour read from it afterwards.
    ScriptingObjectRef instance(behaviour.GetInstance());
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = CallMethod(behaviour, method, argument, &exception);
    if (exception.Get())
    {
        // The ID comes from the held wrapper because the behaviour may be gone by now.
        LogScriptingException(exception.Get(), ScriptingWrapperGetInstanceID(instance.Get()), "");
        return nullptr;
    }
    // A method that destroyed its own behaviour starts nothing on it.
    if (!result.Get() || !ScriptingWrapperGetCachedPtr(instance.Get()))
        return nullptr;
    return HandleCoroutineReturnValue(behaviour, method, result.Get());
}

Coroutine* HandleCoroutineReturnValue(MonoBehaviour& behaviour, ScriptingMethod method, ScriptingObjectPtr result)
{
    ScriptingTypePtr returnType = ScriptingMethodGetReturnType(method.method);
    ScriptingClassPtr returnClass = returnType ? ScriptingTypeGetClassOrElementClass(returnType) : nullptr;
    // The declared return type decides, not the class of the result: a method declared to return
    // object starts no coroutine even if it returns an enumerator.
    if (!returnClass || returnClass != GetMonoManager().GetCommonClasses().iEnumerator)
        return nullptr;
    return CreateCoroutine(behaviour, result, method);
}

// Calls a method without passing it an argument and reports whether an exception was recorded.
bool CallMethodGuarded(MonoBehaviour& behaviour, ScriptingMethod method)
{
    ScriptingInvocation invocation(method);
    invocation.object = behaviour.GetInstance();
    invocation.objectInstanceIDContextForException = ScriptingWrapperGetInstanceID(behaviour.GetInstance());
    invocation.AdjustArgumentCount();
    if (invocation.Check())
        invocation.Invoke();
    // Only the local invocation is read after the call, as the method may have destroyed the
    // behaviour.
    return invocation.lastException.Get() == nullptr;
}

// The result says whether a parameterless method of that name was found, not whether it ran
// without an exception. The search uses the behaviour's class, so the instance should be checked
// first, as InvokeByName does.
bool CallMethodByName(MonoBehaviour& behaviour, const char* name)
{
    if (!name)
        return false;
    ScriptingMethod method = FindScriptingMethod(behaviour.GetClass(), name, kMethodSearchParameterless);
    if (method.IsEmpty())
        return false;
    CallMethodGuarded(behaviour, method);
    return true;
}
