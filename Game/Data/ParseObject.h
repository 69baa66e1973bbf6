#pragma once
// Stand-ins for the cloud client's persistent record: the record base, the
// mark a stored property carries and the access list (a stored property of
// that type is never filled from the local database). A stored property is
// a registered getter "get_Name" followed by .Attribute<ParseFieldNameAttribute>();
// a getter carrying the mark twice is listed twice.
#include "Platform/ScriptRuntime/Attribute.h"

namespace Parse
{
class ParseObject : public System::Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseObject>& b);
};

class ParseFieldNameAttribute : public System::Attribute
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseFieldNameAttribute>& b);
};

class ParseACL : public System::Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseACL>& b);
};
} // namespace Parse
