#include "Runtime/Network/RPCInvocation.h"

#include <array>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/RPCNames.h"
#include "Platform/NetworkKit/StringCompressor.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/StateGeneration.h"
#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/Network/NetworkPacker.h"
#include "Runtime/Network/RPCMethodPlan.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

namespace
{
const CommonScriptClasses* RPCCommonClasses()
{
    MonoManager* mono = GetMonoManagerIfExists();
    return mono != nullptr ? &mono->GetCommonClasses() : nullptr;
}

int ContextID(const Object* context) { return context != nullptr ? context->GetInstanceID() : 0; }

// The decoded arguments of one call: values in slots of their own (stable
// while the call runs), script objects kept alive, one pointer per
// parameter (each parameter takes at most one slot). Calls with a few
// parameters keep everything on the stack.
class RPCArguments
{
public:
    explicit RPCArguments(int count)
    {
        if (count > kInlineCount)
        {
            m_MoreValues.resize(std::size_t(count));
            m_MorePointers.resize(std::size_t(count));
            m_NextValue = m_MoreValues.data();
            m_Pointers = m_MorePointers.data();
        }
    }
    RPCArguments(const RPCArguments&) = delete;
    RPCArguments& operator=(const RPCArguments&) = delete;
    void* NewValue() { return (m_NextValue++)->data(); }
    void AddPointer(void* pointer) { m_Pointers[m_PointerCount++] = pointer; }
    void AddObject(ScriptingObjectRef object)
    {
        AddPointer(object.Get());
        m_Objects.push_back(std::move(object));
    }
    void** Pointers() { return m_Pointers; }

private:
    static constexpr int kInlineCount = 8;
    using Slot = std::array<std::uint64_t, 3>; // room for the largest value, a message info

    std::array<Slot, kInlineCount> m_Values; // written before they are read
    std::array<void*, kInlineCount> m_InlinePointers;
    Slot* m_NextValue = m_Values.data();
    void** m_Pointers = m_InlinePointers.data();
    int m_PointerCount = 0;
    std::vector<Slot> m_MoreValues;
    std::vector<void*> m_MorePointers;
    std::vector<ScriptingObjectRef> m_Objects;
};

// A value-type parameter read from the stream.
bool ReadRPCValue(NetworkPacker& packer, RPCParameterKind kind, void* out)
{
    switch (kind)
    {
    case RPCParameterKind::kNetworkPlayer:
        packer.Serialize(*static_cast<int*>(out));
        return true;
    case RPCParameterKind::kViewID:
        packer.Serialize(*static_cast<NetworkViewID*>(out));
        return true;
    case RPCParameterKind::kVector3:
        packer.Serialize(*static_cast<Vector3f*>(out));
        return true;
    case RPCParameterKind::kQuaternion:
        packer.Serialize(*static_cast<Quaternionf*>(out));
        return true;
    default:
        return false;
    }
}

// An array parameter: an element count, then the elements as they lie in
// memory; string arrays carry one encoded string per element. The count is
// checked against the bits left before the array is made.
bool ReadRPCArray(NetworkPacker& packer, BitStream& stream, ScriptingClassPtr elementClass, RPCArguments& arguments)
{
    int count = 0;
    packer.Serialize(count);
    if (!packer.HasNoErrors() || count < 0)
        return false;
    const bool strings = ScriptingTypeGetTypeCode(ScriptingClassGetType(elementClass)) == ScriptRuntime::kTypeString;
    const int elementSize = strings ? int(sizeof(void*)) : ScriptingClassArrayElementSize(elementClass);
    const std::uint64_t bitsNeeded = strings ? std::uint64_t(count) * 32 : std::uint64_t(count) * std::uint64_t(elementSize) * 8;
    if (elementSize <= 0 || bitsNeeded > stream.GetNumberOfUnreadBits())
        return false;
    ScriptingArrayRef array = CreateScriptingArray(elementClass, elementSize, unsigned(count));
    if (strings)
    {
        for (int i = 0; i < count; ++i)
        {
            std::string text;
            if (!DecodeRPCString(stream, text))
                return false;
            SetScriptingArrayObjectElement(array.Get(), i, ScriptingStringNew(text.c_str()).Get());
        }
    }
    else if (count > 0)
    {
        int length = count * elementSize;
        packer.Serialize(static_cast<char*>(GetScriptingArrayElementPtr(array.Get(), 0, std::size_t(elementSize))), length);
    }
    arguments.AddObject(array);
    return packer.HasNoErrors();
}

// A flag, int or float read into `slot` as the method takes it (a flag as
// one byte); false when the stream ends first, the slot then holding zero.
[[gnu::always_inline]] inline bool ReadRPCNumber(BitStream& stream, RPCParameterKind kind, void* slot)
{
    switch (kind)
    {
    case RPCParameterKind::kBool:
    {
        bool value = false;
        const bool read = stream.Read(value);
        *static_cast<std::uint8_t*>(slot) = value ? 1 : 0;
        return read;
    }
    case RPCParameterKind::kInt:
    {
        std::int32_t value = 0;
        const bool read = stream.Read(value);
        std::memcpy(slot, &value, sizeof value);
        return read;
    }
    default:
    {
        RUVOV_ASSERT(kind == RPCParameterKind::kFloat);
        float value = 0;
        const bool read = stream.Read(value);
        std::memcpy(slot, &value, sizeof value);
        return read;
    }
    }
}

// Numbers and flags are read straight from the stream (the packer's plain
// mode does no more); false marks a parameter the call cannot carry, and a
// read past the end clears `whole`.
bool ReadRPCParameter(NetworkPacker& packer, BitStream& stream, const RPCParameterPlan& plan, NetworkMessageInfo& info,
                      RPCArguments& arguments, bool& whole)
{
    switch (plan.kind)
    {
    case RPCParameterKind::kBool:
    case RPCParameterKind::kInt:
    case RPCParameterKind::kFloat:
    {
        void* slot = arguments.NewValue();
        whole = ReadRPCNumber(stream, plan.kind, slot) && whole;
        arguments.AddPointer(slot);
        return true;
    }
    case RPCParameterKind::kString:
    {
        std::string text;
        if (DecodeRPCString(stream, text))
            arguments.AddObject(ScriptingStringNew(text.c_str()));
        else
            arguments.AddPointer(nullptr);
        return true;
    }
    case RPCParameterKind::kMessageInfo:
        arguments.AddPointer(&info);
        return true;
    case RPCParameterKind::kArray:
        return ReadRPCArray(packer, stream, plan.elementClass, arguments);
    case RPCParameterKind::kUnsupported:
        return false;
    default:
    {
        void* slot = arguments.NewValue();
        arguments.AddPointer(slot);
        return ReadRPCValue(packer, plan.kind, slot);
    }
    }
}

bool ReportParameterMismatch(ScriptingMethod method, const Object* context)
{
    ErrorString(Format("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. "
                       "'%s' of '%s'.",
                       ScriptingMethodGetName(method.method), ScriptingClassGetName(ScriptingMethodGetClass(method.method))),
                ContextID(context));
    return false;
}

// Runs the method with decoded arguments; false when it raised.
[[gnu::always_inline]] inline bool InvokeDecoded(MonoBehaviour& behaviour, ScriptingMethod method, void** arguments)
{
    // The method may destroy its own behaviour: read its ID first, and start
    // a returned coroutine only while the behaviour still lives.
    const int behaviourID = behaviour.GetInstanceID();
    ScriptingObjectRef instance(behaviour.GetInstance());
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = ScriptRuntime::Invoke(method.method, instance.Get(), arguments, &exception);
    if (exception)
    {
        LogScriptingException(exception.Get(), behaviourID, "");
        return false;
    }
    if (result.Get() && ScriptingWrapperGetCachedPtr(instance.Get()))
        HandleCoroutineReturnValue(behaviour, method, result.Get());
    return true;
}

[[gnu::noinline]] bool DecodeAndInvoke(MonoBehaviour& behaviour, ScriptingMethod method, const RPCParameterPlan* plans, int count,
                     BitStream& parameters, const NetworkMessageInfo& info, const Object* context)
{
    NetworkPacker packer(parameters, true);
    NetworkMessageInfo callInfo = info;
    RPCArguments arguments(count);
    bool decoded = true;
    bool whole = true;
    for (int i = 0; decoded && i < count; ++i)
        decoded = ReadRPCParameter(packer, parameters, plans[i], callInfo, arguments, whole);
    if (!decoded || !whole || !packer.HasNoErrors())
        return ReportParameterMismatch(method, context);
    return InvokeDecoded(behaviour, method, arguments.Pointers());
}

// A plain plan's parameters read straight into slots on the stack, as
// ReadRPCParameter reads them.
[[gnu::always_inline]] inline bool DecodePlainAndInvoke(MonoBehaviour& behaviour, const RPCMethodPlan& plan, BitStream& parameters,
                          const NetworkMessageInfo& info, const Object* context)
{
    RUVOV_ASSERT(plan.plain);
    NetworkMessageInfo callInfo = info;
    std::array<std::uint32_t, RPCMethodPlan::kPlainCount> values;
    std::array<void*, RPCMethodPlan::kPlainCount> pointers;
    bool whole = true;
    const RPCParameterPlan* kinds = plan.parameters.data();
    const std::size_t count = plan.parameters.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (kinds[i].kind == RPCParameterKind::kMessageInfo)
            pointers[i] = &callInfo;
        else
        {
            pointers[i] = &values[i];
            whole = ReadRPCNumber(parameters, kinds[i].kind, &values[i]) && whole;
        }
    }
    if (!whole)
        return ReportParameterMismatch(plan.method, context);
    return InvokeDecoded(behaviour, plan.method, pointers.data());
}

int ReportUnmarked(const char* name, ScriptingMethod method, const Object* context)
{
    ErrorString(Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add "
                       "the RPC attribute in front of the function declaration",
                       name, ScriptingClassGetName(ScriptingMethodGetClass(method.method))),
                ContextID(context));
    return -1;
}

// The plan of the behaviour's method `name` with its verdict: 1 a marked
// method, 0 none in this script, -1 a reported failure.
int FindRPCPlan(Object* behaviour, const char* name, const CommonScriptClasses* common, const RPCMethodPlan*& plan,
                const Object* context)
{
    plan = nullptr;
    if (behaviour == nullptr || (behaviour->GetClassID() != MonoBehaviour::kClassID && !behaviour->Is<MonoBehaviour>()))
    {
        ErrorString("RPC call failed because the observed object is not a script.", ContextID(context));
        return -1;
    }
    MonoBehaviour& script = static_cast<MonoBehaviour&>(*behaviour);
    if (script.GetInstance() == nullptr)
    {
        ErrorString(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name), ContextID(context));
        return -1;
    }
    if (name == nullptr)
        return 0;
    if (common == nullptr)
    {
        const ScriptingMethod method = FindScriptingMethod(script.GetClass(), name, kMethodSearchInstanceOnly);
        return method.IsEmpty() ? 0 : ReportUnmarked(name, method, context);
    }
    plan = &FindRPCMethodPlan(script.GetClass(), name, *common);
    if (plan->method.IsEmpty())
        return 0;
    return plan->marked ? 1 : ReportUnmarked(name, plan->method, context);
}

bool IsRPCValueClass(ScriptingClassPtr klass, const CommonScriptClasses& common)
{
    return klass != nullptr && (klass == common.networkPlayer || klass == common.networkViewID || klass == common.vector3 ||
                                klass == common.quaternion);
}
} // namespace

bool DecodeRPCString(BitStream& stream, std::string& text)
{
    if (StringCompressor::Instance().DecodeString(text, stream, 0))
        return true;
    text.clear();
    return false;
}

bool IsSupportedRPCArrayElement(ScriptingClassPtr elementClass)
{
    const CommonScriptClasses* common = RPCCommonClasses();
    if (elementClass == nullptr || common == nullptr)
        return false;
    switch (ScriptingTypeGetTypeCode(ScriptingClassGetType(elementClass)))
    {
    case ScriptRuntime::kTypeBoolean:
    case ScriptRuntime::kTypeByte:
    case ScriptRuntime::kTypeInt32:
    case ScriptRuntime::kTypeSingle:
    case ScriptRuntime::kTypeString:
        return true;
    case ScriptRuntime::kTypeValueType:
        return IsRPCValueClass(elementClass, *common);
    default:
        return false;
    }
}

int FindRPCMethod(Object* behaviour, const char* name, ScriptingMethod& method, const Object* context)
{
    const RPCMethodPlan* plan = nullptr;
    const int result = FindRPCPlan(behaviour, name, RPCCommonClasses(), plan, context);
    method = result > 0 ? plan->method : kEmptyScriptingMethod;
    return result;
}

bool UnpackAndInvokeRPCMethod(MonoBehaviour& behaviour, ScriptingMethod method, BitStream& parameters,
                              const NetworkMessageInfo& info, const Object* context)
{
    const CommonScriptClasses* common = RPCCommonClasses();
    if (common == nullptr)
        return ReportParameterMismatch(method, context);
    const int count = ScriptingMethodGetArgumentCount(method.method);
    std::vector<RPCParameterPlan> plans;
    for (int i = 0; i < count; ++i)
        plans.push_back(PlanRPCParameter(ScriptingMethodGetParameterType(method.method, nullptr, i), *common));
    return DecodeAndInvoke(behaviour, method, plans.data(), count, parameters, info, context);
}

namespace
{
// Where the last arriving call on a game object was resolved: the first
// script, in component order, whose class has a marked method of the name,
// and that method's kept plan. Until a component joins, leaves or changes its
// script anywhere (the component epoch), or the runtime or its common
// classes change, the same call resolves there again, every script before it
// lacking the method. Kept for interned names only, which their address
// tells apart. Plain data, so the thread's copy needs no set-up on each use.
struct ResolvedCall
{
    const Ruvov::GameObject* gameObject = nullptr;
    const char* name = nullptr;
    std::uint32_t componentEpoch = 0;
    std::uint64_t generation = 0;
    const CommonScriptClasses* common = nullptr;
    int index = 0;
    MonoBehaviour* behaviour = nullptr;
    const RPCMethodPlan* plan = nullptr;
    std::uint64_t planSerial = 0; // the plan still in its place
};

[[gnu::always_inline]] inline bool RunPlan(MonoBehaviour& behaviour, const RPCMethodPlan& plan, BitStream& parameters, const NetworkMessageInfo& info,
             const Object* context)
{
    return plan.plain ? DecodePlainAndInvoke(behaviour, plan, parameters, info, context)
                      : DecodeAndInvoke(behaviour, plan.method, plan.parameters.data(), int(plan.parameters.size()), parameters, info,
                                        context);
}

thread_local ResolvedCall gResolved;

// The scripts from component `first` on, each tried until one runs without
// failing, every one reading the parameters from bit `start`; `found` when a
// script before them had the method.
[[gnu::noinline]] void WalkRPC(Ruvov::GameObject& gameObject, const char* name, BitStream& parameters, std::uint32_t start,
                               const NetworkMessageInfo& info, const Object* context, int first, bool found)
{
    const CommonScriptClasses* common = RPCCommonClasses();
    const std::uint32_t epoch = GetComponentStateEpoch();
    const int gameObjectID = gameObject.GetInstanceID();
    for (int i = first; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAt(i) != MonoBehaviour::kClassID)
            continue;
        Ruvov::Component* component = gameObject.GetComponentAt(i);
        const RPCMethodPlan* plan = nullptr;
        const int result = FindRPCPlan(component, name, common, plan, context);
        if (result < 0)
            return;
        if (result == 0)
            continue;
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(*component);
        if (!found && common != nullptr && IsInternedRPCName(name))
            gResolved = {&gameObject, name, epoch, ScriptRuntime::StateGeneration(), common, i, &behaviour, plan, plan->serial};
        found = true;
        parameters.SetReadOffset(start);
        if (RunPlan(behaviour, *plan, parameters, info, context))
            return;
        // The failed method may have destroyed its own game object.
        if (Object::IDToPointer(gameObjectID) == nullptr)
            return;
    }
    if (!found)
        ErrorString(Format("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
                           gameObject.GetName()),
                    ContextID(context));
}
} // namespace

void InvokeRPC(Ruvov::GameObject& gameObject, const char* name, BitStream& parameters, const NetworkMessageInfo& info,
               const Object* context)
{
    const ResolvedCall& resolved = gResolved;
    if (resolved.gameObject == &gameObject && resolved.name == name && resolved.componentEpoch == GetComponentStateEpoch() &&
        resolved.plan->serial == resolved.planSerial && resolved.generation == ScriptRuntime::CurrentStateGeneration() &&
        resolved.common == RPCCommonClasses())
    {
        // The walk would pass the scripts before it untouched.
        const int next = resolved.index + 1;
        const int gameObjectID = gameObject.GetInstanceID();
        const std::uint32_t start = parameters.GetReadOffset();
        if (RunPlan(*resolved.behaviour, *resolved.plan, parameters, info, context) || Object::IDToPointer(gameObjectID) == nullptr)
            return;
        return WalkRPC(gameObject, name, parameters, start, info, context, next, true);
    }
    WalkRPC(gameObject, name, parameters, parameters.GetReadOffset(), info, context, 0, false);
}
