#pragma once
// DivivUvozev.Serialization.FormerlySerializedAsAttribute: a serialized
// field whose data may be stored under an older name. A field carries one
// instance per former name:
//     .Field("m_Calls", ...).Attribute(FormerlySerializedAsAttribute::New("m_Listeners"))
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev::Serialization
{
class FormerlySerializedAsAttribute : public System::Attribute
{
public:
    static Ref<FormerlySerializedAsAttribute> New(const char* oldName);
    static Ref<FormerlySerializedAsAttribute> New(Ref<System::String> oldName);
    const Ref<System::String>& oldName() const { return m_oldName; }

    Ref<System::String> m_oldName;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FormerlySerializedAsAttribute>& b);
};

// The former names a field's markers give, in declaration order.
std::vector<std::string> FormerNamesOf(const ScriptRuntime::Field& field);
} // namespace DivivUvozev::Serialization
