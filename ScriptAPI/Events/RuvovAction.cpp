/*
 * Implements the delegate without parameters as a list of target and method pairs that stays fixed
 * once built. Creation, Combine and Remove go through FromCalls or return an operand unchanged,
 * and Invoke runs the list in order. The helpers on call vectors and CheckListenerShape work
 * without a RuvovAction object.
 */
#include "ScriptAPI/Events/RuvovAction.h"
#include <algorithm>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev::Events
{

Ref<RuvovAction> RuvovAction::FromCalls(std::vector<Call> calls)
{
    // No calls means a null delegate, not an empty one. Remove relies on this when it takes away
    // the last call.
    if (calls.empty())
        return nullptr;
    Ref<RuvovAction> combined = MakeRef<RuvovAction>();
    combined->m_Calls = std::move(calls);
    return combined;
}

// Raises unless the method can be called with the given parameter types: it must be static exactly
// when there is no target, and the counts must agree.
void CheckListenerShape(const ScriptRuntime::Method* method, const System::Object* target,
                        std::initializer_list<const ScriptRuntime::Type*> params)
{
    bool fits = method && method->isStatic == (target == nullptr) &&
                method->ParamCount() == static_cast<int>(params.size());
    for (size_t i = 0; fits && i < params.size(); ++i)
    {
        const ScriptRuntime::Type* given = params.begin()[i];
        const ScriptRuntime::Type* taken = method->params[i];
        // Types must be identical, or both be reference classes passed by value with the given one
        // derived from the taken one. A method taking a base class thus accepts an event of a
        // derived class, while an int given for a float parameter is refused.
        fits = given == taken || (given->klass && taken->klass && !given->byRef && !taken->byRef &&
                                  ScriptRuntime::IsReferenceClass(given->klass) &&
                                  given->klass->IsSubclassOf(taken->klass));
    }
    if (!fits)
        ScriptRuntime::Raise<System::ArgumentException>("method arguments are incompatible");
}

const ScriptRuntime::Method* RuvovAction::FindRegistered(System::Object* target, ScriptRuntime::Invoker invoker)
{
    return ScriptRuntime::FindRegisteredMethod(target, invoker);
}

Ref<RuvovAction> RuvovAction::FromCall(Call call)
{
    // A missing method gives null here, whereas New raises ArgumentException for it.
    if (!call.method)
        return nullptr;
    return FromCalls(OneCall(std::move(call)));
}

std::vector<RuvovAction::Call> RuvovAction::OneCall(Call call)
{
    std::vector<Call> calls;
    // Built with push_back because a braced initializer list would copy the call, and its target
    // reference, instead of moving it.
    calls.push_back(std::move(call));
    return calls;
}

Ref<RuvovAction> RuvovAction::New(Ref<System::Object> target, const ScriptRuntime::Method* method)
{
    if (!method || method->ParamCount() != 0 || method->isStatic != (target.Get() == nullptr))
        ScriptRuntime::Raise<System::ArgumentException>("method arguments are incompatible");
    return FromCalls(OneCall({std::move(target), method}));
}

void RuvovAction::Invoke()
{
    // No copy: a delegate never changes, and the caller holds this one.
    for (const Call& call : m_Calls)
    {
        Ref<System::Exception> exception;
        ScriptRuntime::Invoke(call.method, call.target.Get(), nullptr, &exception);
        // Raising at once ends the loop, so the calls after a failing one do not run.
        if (exception.Get())
            ScriptRuntime::Raise(exception);
    }
}

std::vector<RuvovAction::Call> RuvovAction::CombineCalls(const std::vector<Call>& a, const std::vector<Call>& b)
{
    std::vector<Call> calls = a;
    calls.insert(calls.end(), b.begin(), b.end());
    return calls;
}

std::vector<RuvovAction::Call> RuvovAction::RemoveCalls(const std::vector<Call>& calls, const std::vector<Call>& removed)
{
    // The last occurrence of the whole list goes, as Delegate.Remove does.
    auto found = std::find_end(calls.begin(), calls.end(), removed.begin(), removed.end());
    // The removed calls must appear next to each other and in order. Taking [A, B] from [A, B, C,
    // A, B] leaves [A, B, C], while [A, C] matches nothing. An empty removal list returns the
    // calls unchanged.
    if (removed.empty() || found == calls.end())
        return calls;
    std::vector<Call> rest(calls.begin(), found);
    rest.insert(rest.end(), found + removed.size(), calls.end());
    return rest;
}

Ref<RuvovAction> RuvovAction::Combine(const Ref<RuvovAction>& a, const Ref<RuvovAction>& b)
{
    // With one side null the other object itself is returned, and with both null the result is
    // null.
    if (!a.Get())
        return b;
    if (!b.Get())
        return a;
    // Neither operand is modified; a's calls run before b's.
    return FromCalls(CombineCalls(a->m_Calls, b->m_Calls));
}

Ref<RuvovAction> RuvovAction::Remove(const Ref<RuvovAction>& from, const Ref<RuvovAction>& value)
{
    if (!from.Get() || !value.Get())
        return from;
    std::vector<Call> rest = RemoveCalls(from->m_Calls, value->m_Calls);
    // A match takes out at least one call, so an equal size means nothing was found and the
    // original object can be returned.
    if (rest.size() == from->m_Calls.size())
        return from;
    return FromCalls(std::move(rest));
}

void RuvovAction::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovAction>& b)
{
    b.Name("DivivUvozev.Events", "RuvovAction")
        .Base<System::MulticastDelegate>()
        .Method<&RuvovAction::Invoke>("Invoke")
        .NativeReferences(&RuvovAction::VisitReferences);
}

void RuvovAction::VisitTargets(std::vector<Call>& calls, const ScriptRuntime::SlotVisitor& visit)
{
    // The visitor receives the stored reference itself, not a copy, which is why the vector is
    // taken as non-const.
    for (Call& call : calls)
        visit(call.target);
}

void RuvovAction::VisitReferences(System::Object& action, const ScriptRuntime::SlotVisitor& visit)
{
    VisitTargets(static_cast<RuvovAction&>(action).m_Calls, visit);
}
} // namespace DivivUvozev::Events
