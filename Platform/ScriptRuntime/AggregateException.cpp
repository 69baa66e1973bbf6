/*
 * Wraps a list of errors in one exception, with the first also set as its inner exception.
 */
#include "Platform/ScriptRuntime/AggregateException.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
Ref<AggregateException> AggregateException::New(std::vector<Ref<Exception>> inner)
{
    Ref<AggregateException> e = ScriptRuntime::NewException<AggregateException>("One or more errors occurred.");
    // Must precede the move, which takes the vector's contents; an empty list sets no inner
    // exception.
    if (!inner.empty())
        e->SetInnerException(inner.front());
    e->m_Inner = std::move(inner);
    return e;
}

void AggregateException::DescribeScriptClass(ScriptRuntime::ClassBuilder<AggregateException>& b)
{
    b.Name("System", "AggregateException").Base<Exception>().Flags(ScriptRuntime::kClassSerializable);
}
} // namespace System
