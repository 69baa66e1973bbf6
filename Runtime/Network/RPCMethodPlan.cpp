/*
 * Turns a script method's signature into a plan for decoding its arguments, and keeps recent plans
 * so that repeated calls skip the reflection work. A lookup tries the thread's last entry, then a
 * small per-thread table, and builds a plan when both miss. Since the caches belong to one thread,
 * no lock is taken. A returned plan lives in a table slot that a later lookup may overwrite, so
 * whoever keeps a pointer to it must compare the serial before reuse.
 */
#include "Runtime/Network/RPCMethodPlan.h"

#include <algorithm>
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
    // Tested first, since a null class would otherwise match a common class that is itself null.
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
    // A missing method still yields a plan, with an empty method, and the table keeps it, so
    // asking again for the same absent name needs no new search.
    if (plan.method.IsEmpty())
        return plan;
    // Only recorded here: the rest of the plan is built for an unmarked method too, which lets the
    // caller tell it from a missing one.
    plan.marked = common.rpc != nullptr && ScriptingMethodHasAttribute(plan.method.method, common.rpc);
    const int count = ScriptingMethodGetArgumentCount(plan.method.method);
    plan.parameters.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        plan.parameters.push_back(PlanRPCParameter(ScriptingMethodGetParameterType(plan.method.method, nullptr, i), common));
    // The plain decoder uses fixed arrays of kPlainCount 32-bit slots, so both the count and the
    // kinds must stay within what those hold. A method without parameters is plain as well.
    plan.plain = plan.parameters.size() <= RPCMethodPlan::kPlainCount &&
                 std::all_of(plan.parameters.begin(), plan.parameters.end(), [](const RPCParameterPlan& parameter) {
                     return parameter.kind == RPCParameterKind::kBool || parameter.kind == RPCParameterKind::kInt ||
                            parameter.kind == RPCParameterKind::kFloat || parameter.kind == RPCParameterKind::kMessageInfo;
                 });
    return plan;
}
} // namespace

// Scalars are told apart by type code, value types by class. An int[] becomes kArray with the int
// class as element; a byte is accepted as an array element but not as a parameter of its own.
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

namespace
{
struct PlanEntry
{
    ScriptingClassPtr klass = nullptr;
    // An owned copy, compared by text, so the caller's name need not outlive the call.
    std::string name;
    RPCMethodPlan plan;
};

bool SameText(const std::string& held, const char* text) { return std::strcmp(held.c_str(), text) == 0; }

// The plans kept: a restarted runtime may make other classes at the old
// addresses, and other common classes decode other parameters, so either
// change drops them all.
struct PlanTable
{
    static constexpr std::size_t kEntries = 8;
    std::array<PlanEntry, kEntries> entries;
    // The slot to overwrite next, in rotation: after eight misses it is back at 0, and the ninth
    // replaces the oldest plan even if it was used recently.
    std::size_t next = 0;
    // Not reset when the table is dropped, so a serial doesn't return on this thread and a kept
    // pointer can't mistake a new plan in the same slot for its own.
    std::uint64_t made = 0; // plans made, their serials
    std::uint64_t generation = 0;
    const CommonScriptClasses* common = nullptr;

    const PlanEntry& Find(ScriptingClassPtr klass, const char* name, const CommonScriptClasses& planned, std::uint64_t now)
    {
        // Must come before the search, which compares classes by address and could match an entry
        // from the earlier runtime.
        if (now != generation || common != &planned)
        {
            entries = {};
            generation = now;
            common = &planned;
        }
        for (const PlanEntry& entry : entries)
            if (entry.klass == klass && SameText(entry.name, name))
                return entry;
        PlanEntry& entry = entries[next];
        next = (next + 1) % kEntries;
        entry.klass = klass;
        entry.name = name;
        entry.plan = MakePlan(klass, name, planned);
        entry.plan.serial = ++made;
        return entry;
    }
};

// The entry of the last call, checked before the table: plain data, so the
// thread's copy needs no set-up on each use.
struct RecentPlan
{
    // Points into the same thread's table. Slots change only inside Find, and the pointer is set
    // anew after each Find, so it doesn't go stale in between.
    const PlanEntry* entry = nullptr;
    std::uint64_t generation = 0;
    const CommonScriptClasses* common = nullptr;
};
} // namespace

const RPCMethodPlan& FindRPCMethodPlan(ScriptingClassPtr klass, const char* name, const CommonScriptClasses& common)
{
    thread_local RecentPlan recent;
    const std::uint64_t now = ScriptRuntime::StateGeneration();
    // The cheap address and number comparisons run first, the text comparison last. Generation and
    // common classes are checked here too because a hit bypasses the table's own check.
    if (recent.entry != nullptr && recent.entry->klass == klass && recent.generation == now && recent.common == &common &&
        SameText(recent.entry->name, name))
        return recent.entry->plan;
    thread_local PlanTable table;
    recent = {&table.Find(klass, name, common, now), now, &common};
    return recent.entry->plan;
}
