#pragma once
// ZQFileHandlerSc: appends lines to persistentDataPath + "/analytics/" +
// the file name, one open-write-close per line, so each line is on disk when
// WriteLine returns. Folder and file errors reach the caller.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/StreamWriter.h"
#include "Platform/ScriptRuntime/String.h"

class ZQFileHandlerSc : public System::Object
{
public:
    // Creates the folder when it is missing.
    static Ref<ZQFileHandlerSc> New(Ref<System::String> filename);
    ~ZQFileHandlerSc() override;

    void WriteLine(Ref<System::String> line);

    const Ref<System::String>& fullPath() const { return _fullPath; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQFileHandlerSc>& b);

private:
    Ref<System::String> _filename;
    Ref<System::String> _dirpath;
    Ref<System::String> _fullPath;
    Ref<System::IO::StreamWriter> _sw;
};
