#include "Runtime/Network/RPCMethodPlan.h"

#include <array>
#include <cstring>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Network/RPCInvocation.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"

namespace
{
RPCParameterKind ValueKind(ScriptingClassPtr klass, const CommonScriptClasses& common)
{
    if (klass == nullptr)
        return RPCParameterKind::kUnsupported;
    if (klass == common.networkMessageInfo)
        return RPCParameterKind::kMessageInfo;
    if (klass == common.networkPlayer)
        return RPCParameterKind::kNetworkPlayer;
    if (klass == common.networkViewID)
        return RPCParameterKind::kViewID;
    if (klass == common.vector3)
        return RPCParameterKind::kVector3;
    if (klass == common.quaternion)
        return RPCParameterKind::kQuaternion;
    return RPCParameterKind::kUnsupported;
}

RPCMethodPlan MakePlan(ScriptingClassPtr klass, const char* name, const CommonScriptClasses& common)
{
    RPCMethodPlan plan;
    plan.method = FindScriptingMethod(klass, name, kMethodSearchInstanceOnly);
    if (plan.method.IsEmpty())
        return plan;
    plan.marked = common.rpc != nullptr && ScriptingMethodHasAttribute(plan.method.method, common.rpc);
    const int count = ScriptingMethodGetArgumentCount(plan.method.method);
    plan.parameters.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        plan.parameters.push_back(PlanRPCParameter(ScriptingMethodGetParameterType(plan.method.method, nullptr, i), common));
    return plan;
}
} // namespace

RPCParameterPlan PlanRPCParameter(ScriptingTypePtr type, const CommonScriptClasses& common)
{
    switch (ScriptingTypeGetTypeCode(type))
    {
    case ScriptRuntime::kTypeBoolean:
        return {RPCParameterKind::kBool};
    case ScriptRuntime::kTypeInt32:
        return {RPCParameterKind::kInt};
    case ScriptRuntime::kTypeSingle:
        return {RPCParameterKind::kFloat};
    case ScriptRuntime::kTypeString:
        return {RPCParameterKind::kString};
    case ScriptRuntime::kTypeValueType:
        return {ValueKind(ScriptingTypeGetClassOrElementClass(type), common)};
    case ScriptRuntime::kTypeSZArray:
    {
        ScriptingClassPtr element = ScriptingTypeGetClassOrElementClass(type);
        if (!IsSupportedRPCArrayElement(element))
            return {RPCParameterKind::kUnsupported};
        return {RPCParameterKind::kArray, element};
    }
    default:
        return {RPCParameterKind::kUnsupported};
    }
}

const RPCMethodPlan& FindRPCMethodPlan(ScriptingClassPtr klass, const char* name, const CommonScriptClasses& common)
{
    struct Entry
    {
        ScriptingClassPtr klass = nullptr;
        std::string name;
        RPCMethodPlan plan;
    };
    constexpr std::size_t kEntries = 8;
    thread_local std::array<Entry, kEntries> entries;
    thread_local std::size_t next = 0;
    thread_local std::size_t last = 0;
    // A restarted runtime may make other classes at the old addresses; other
    // common classes decode other parameters.
    thread_local std::uint64_t generation = 0;
    thread_local const CommonScriptClasses* planned = nullptr;
    if (const std::uint64_t now = ScriptRuntime::StateGeneration(); now != generation || planned != &common)
    {
        entries = {};
        generation = now;
        planned = &common;
    }
    if (const Entry& recent = entries[last]; recent.klass == klass && std::strcmp(recent.name.c_str(), name) == 0)
        return recent.plan;
    for (std::size_t i = 0; i < kEntries; ++i)
        if (entries[i].klass == klass && std::strcmp(entries[i].name.c_str(), name) == 0)
        {
            last = i;
            return entries[i].plan;
        }
    last = next;
    next = (next + 1) % kEntries;
    Entry& entry = entries[last];
    entry.klass = klass;
    entry.name = name;
    entry.plan = MakePlan(klass, name, common);
    return entry.plan;
}
