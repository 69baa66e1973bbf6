#pragma once
// Path: the answer to one path request. On success `vectorPath` holds world
// points from the request's start to exactly its end, with no point repeated
// right after itself; on failure `error` is set and `errorLog` says why.
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Math/Vector3.h"

class Path : public System::Object
{
public:
    using OnPathDelegate = System::Action<Ref<Path>>;

    bool error = false;
    Ref<System::String> errorLog;
    System::ArrayOf<DivivUvozev::Vector3> vectorPath;

    static Ref<Path> Failed(Ref<System::String> reason);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Path>& b);
};
