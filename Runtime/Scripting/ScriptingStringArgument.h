#pragma once
// How an internal call receives a script string: the string reference, null
// when the script passed null.
#include <string>
#include "Runtime/Scripting/ScriptingTypes.h"

struct ScriptingStringArgument
{
    ScriptingStringPtr str = nullptr;

    bool IsNull() const { return str == nullptr; }
    // UTF-8 text; null gives "".
    std::string ToUTF8() const;
    std::string AsStdString() const { return ToUTF8(); }
};
