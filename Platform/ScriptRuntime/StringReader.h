#pragma once
// System.IO.StringReader: a text reader over a string. ReadToEnd gives the
// rest of the text (empty at the end); after Close it raises
// InvalidOperationException.
#include "Platform/ScriptRuntime/Disposable.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO
{
class StringReader : public IDisposable
{
public:
    // ArgumentNullException for null.
    static Ref<StringReader> New(Ref<String> text);
    Ref<String> ReadToEnd();
    void Close() { _s = nullptr; }
    void Dispose() override { Close(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StringReader>& builder);

    Ref<String> _s;
    int32_t _pos = 0;
};
} // namespace System::IO
