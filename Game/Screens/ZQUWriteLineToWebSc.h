#pragma once
// ZQUWriteLineToWebSc: posts log lines to the log-collection script as a web
// form ("filename", "line", "path"). The script's address is the local
// configuration's kScriptUrlKey; while it is unset nothing is posted and
// one warning says so. An empty file name becomes the device's identifier,
// type and name; quotes, backslashes and control characters in the file
// name become "-".
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUWLTWFileAndLine : public System::Object
{
public:
    ZQUWLTWFileAndLine() = default;
    ZQUWLTWFileAndLine(Ref<System::String> path, Ref<System::String> filename, Ref<System::String> line)
        : filename(std::move(filename)), line(std::move(line)), path(std::move(path))
    {
    }

    Ref<System::String> filename;
    Ref<System::String> line;
    Ref<System::String> path;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUWLTWFileAndLine>& b);
};

class ZQUWriteLineToWebSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kScriptUrlKey = "logCollectionScriptUrl";

    static inline Ref<ZQUWriteLineToWebSc> _instance;
    static inline bool _warnedUnset = false;
    static void ResetStatics();

    static Ref<ZQUWriteLineToWebSc> Instance();
    // line, path, file name: in this order.
    static void WriteToWWW(Ref<System::String> line, Ref<System::String> path, Ref<System::String> filename);
    // What a post sends: the file name made postable, the line and the path as given.
    static Ref<ZQUWLTWFileAndLine> Record(Ref<System::String> line, Ref<System::String> path,
                                          Ref<System::String> filename);
    Ref<System::Collections::IEnumerator> WriteToWWWCoro(Ref<ZQUWLTWFileAndLine> record);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUWriteLineToWebSc>& b);
};
