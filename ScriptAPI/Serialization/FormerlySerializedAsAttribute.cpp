/*
 * Builds the marker that carries a field's former name, registers its script class, and reads the
 * names back from a field's markers as UTF-8 strings.
 */
#include "ScriptAPI/Serialization/FormerlySerializedAsAttribute.h"
#include "Platform/ScriptRuntime/New.h"

namespace DivivUvozev::Serialization
{
Ref<FormerlySerializedAsAttribute> FormerlySerializedAsAttribute::New(const char* oldName)
{
    // The String argument selects the other overload, which does the construction.
    return New(System::String::New(oldName));
}

Ref<FormerlySerializedAsAttribute> FormerlySerializedAsAttribute::New(Ref<System::String> oldName)
{
    Ref<FormerlySerializedAsAttribute> attribute = MakeRef<FormerlySerializedAsAttribute>();
    attribute->m_oldName = std::move(oldName);
    return attribute;
}

void FormerlySerializedAsAttribute::DescribeScriptClass(ScriptRuntime::ClassBuilder<FormerlySerializedAsAttribute>& b)
{
    b.Name("DivivUvozev.Serialization", "FormerlySerializedAsAttribute")
        .Base<System::Attribute>()
        .Field("m_oldName", &FormerlySerializedAsAttribute::m_oldName, ScriptRuntime::kFieldPrivate);
}

std::vector<std::string> FormerNamesOf(const ScriptRuntime::Field& field)
{
    std::vector<std::string> names;
    // A marker with a null name is skipped: "a", null, "b" give "a" and "b". A field without
    // markers gives an empty vector.
    for (System::Object* marker :
         ScriptRuntime::FieldAttributeObjects(&field, ScriptRuntime::ClassOf<FormerlySerializedAsAttribute>()))
        if (const Ref<System::String>& name = static_cast<FormerlySerializedAsAttribute*>(marker)->m_oldName; name.Get())
            names.push_back(name->ToUTF8());
    return names;
}
} // namespace DivivUvozev::Serialization
