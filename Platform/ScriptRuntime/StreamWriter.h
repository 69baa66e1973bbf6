#pragma once
// System.IO.StreamWriter over a file: UTF-8 without a byte-order mark, "\n"
// line ends. The file opens in the constructor (appending or truncating)
// and closes in Close or when the writer is finalized. Opening failures
// raise UnauthorizedAccessException (no permission),
// DirectoryNotFoundException (a missing folder) or IOException; a failed
// write raises IOException.
#include <cstdio>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO
{
class StreamWriter : public Object
{
public:
    static Ref<StreamWriter> New(Ref<String> path, bool append);
    ~StreamWriter() override;

    void Write(Ref<String> text);
    void WriteLine(Ref<String> line);
    // Flushes and closes; again does nothing. A write after it raises IOException.
    void Close();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StreamWriter>& builder);

private:
    std::FILE* m_File = nullptr;
};
} // namespace System::IO
