/*
 * New builds the path and makes sure the folder exists, and WriteLine then opens, appends to and
 * closes a writer on that path for each line. The writer stays referenced in _sw after the call,
 * which is how the destructor can reach one that a raising write left open. Instances have to come
 * from New, since a bare one has no _fullPath.
 */
#include "Game/Kit/ZQFileHandlerSc.h"

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Directory.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"

Ref<ZQFileHandlerSc> ZQFileHandlerSc::New(Ref<System::String> filename)
{
    Ref<ZQFileHandlerSc> handler = MakeRef<ZQFileHandlerSc>();
    handler->_filename = filename;
    handler->_dirpath = KitText::Join(DivivUvozev::Application::persistentDataPath(), "/analytics/");
    // A StreamWriter creates a missing file but not a missing folder, so this has to happen before
    // the first WriteLine.
    if (!System::IO::Directory::Exists(handler->_dirpath))
        System::IO::Directory::CreateDirectory(handler->_dirpath);
    handler->_fullPath = KitText::Join(handler->_dirpath, filename);
    return handler;
}

ZQFileHandlerSc::~ZQFileHandlerSc()
{
    // Closing a closed writer does nothing; one left open by a failed write
    // is closed here, and a finalizer has nobody to report a failure to.
    try
    {
        if (_sw.Get())
            _sw->Close();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
    }
}

void ZQFileHandlerSc::WriteLine(Ref<System::String> line)
{
    // The true selects append; with false each call would leave only its own line in the file.
    _sw = System::IO::StreamWriter::New(_fullPath, true);
    _sw->WriteLine(line);
    _sw->Close();
}

void ZQFileHandlerSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQFileHandlerSc>& b)
{
    b.Name("", "ZQFileHandlerSc")
        .Field("_filename", &ZQFileHandlerSc::_filename, ScriptRuntime::kFieldPrivate)
        .Field("_dirpath", &ZQFileHandlerSc::_dirpath, ScriptRuntime::kFieldPrivate)
        .Field("_fullPath", &ZQFileHandlerSc::_fullPath, ScriptRuntime::kFieldPrivate)
        .Field("_sw", &ZQFileHandlerSc::_sw, ScriptRuntime::kFieldPrivate)
        .Method<&ZQFileHandlerSc::WriteLine>("WriteLine");
}
