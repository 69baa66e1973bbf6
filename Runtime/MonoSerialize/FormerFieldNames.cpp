#include "Runtime/MonoSerialize/FormerFieldNames.h"

#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/InternedName.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"

#include <string>

void RecordFormerFieldNames(ScriptingClassPtr klass, ScriptingFieldPtr field, ScriptingClassPtr markerClass)
{
    if (!markerClass)
        return;
    std::vector<System::Object*> markers = ScriptRuntime::FieldAttributeObjects(field, markerClass);
    const ScriptRuntime::Field* oldNameField = markerClass->FindField("m_oldName");
    if (markers.empty() || !oldNameField)
        return;
    // The registry keeps the names' pointers: old names are interned by the
    // script runtime; class and field names live as long as their metadata.
    for (System::Object* marker : markers)
    {
        auto* slot = reinterpret_cast<Ref<System::String>*>(reinterpret_cast<char*>(marker) + oldNameField->offset);
        if (!slot->Get())
            continue;
        const char* oldName = ScriptRuntime::InternName((*slot)->ToUTF8());
        RegisterFieldRename(ScriptingClassGetName(klass), oldName, ScriptingFieldGetName(field));
    }
}
