#pragma once
// System.AggregateException: the errors of a failed task, in the order they
// were reported. Its message is the fixed "One or more errors occurred.".
#include <vector>
#include "Platform/ScriptRuntime/Exception.h"

namespace System
{
class AggregateException : public Exception
{
public:
    static Ref<AggregateException> New(std::vector<Ref<Exception>> inner);
    const std::vector<Ref<Exception>>& InnerExceptions() const { return m_Inner; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AggregateException>& b);

private:
    std::vector<Ref<Exception>> m_Inner;
};
} // namespace System
