/*
 * Registers the record base, the property mark and the access list under their script names; the
 * mark derives from the runtime's attribute class so that it can be attached to getters.
 */
#include "Game/Data/ParseObject.h"

#include "Platform/ScriptRuntime/Registration.h"

namespace Parse
{
void ParseObject::DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseObject>& b) { b.Name("Parse", "ParseObject"); }

void ParseFieldNameAttribute::DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseFieldNameAttribute>& b)
{
    b.Name("Parse", "ParseFieldNameAttribute").Base<System::Attribute>();
}

void ParseACL::DescribeScriptClass(ScriptRuntime::ClassBuilder<ParseACL>& b) { b.Name("Parse", "ParseACL"); }
} // namespace Parse
