#pragma once
// System.IDisposable: the interface the engine looks up for releasing what a
// script object holds.
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
class IDisposable : public Object
{
public:
    virtual void Dispose() = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IDisposable>& builder);
};
} // namespace System
