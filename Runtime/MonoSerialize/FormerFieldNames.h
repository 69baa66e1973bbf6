#pragma once
// Former names of script fields. Each former-name marker a serialized field
// carries (an attribute instance of markerClass holding its old name in
// "m_oldName") becomes a rename of the field's class in the field-rename
// registry, beside the renames engine classes register. Repeats are ignored;
// a null marker class (none in the engine image) records nothing.
#include "Runtime/Scripting/ScriptingTypes.h"

void RecordFormerFieldNames(ScriptingClassPtr klass, ScriptingFieldPtr field, ScriptingClassPtr markerClass);
