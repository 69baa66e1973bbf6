/*
 * Holds the key text "levelName" in a field of a script object and registers that field as public
 * under the same name.
 */
#pragma once
// LvlxmlTags: the key texts of the level files.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class LvlxmlTags : public System::Object
{
public:
    Ref<System::String> levelName = System::String::New("levelName");

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LvlxmlTags>& b)
    {
        b.Name("", "LvlxmlTags").Field("levelName", &LvlxmlTags::levelName, ScriptRuntime::kFieldPublic);
    }
};
