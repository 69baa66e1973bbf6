/*
 * Describes IDisposable to the script runtime as an interface with one method, Dispose.
 */
#include "Platform/ScriptRuntime/Disposable.h"

namespace System
{
void IDisposable::DescribeScriptClass(ScriptRuntime::ClassBuilder<IDisposable>& b)
{
    b.Name("System", "IDisposable")
        .Interface()
        .Method<&IDisposable::Dispose>("Dispose");
}
} // namespace System
