#pragma once
// The marker attributes of the script API that carry no behaviour, the
// default of an optional parameter, and the result-type rule of a method.
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/TypeObject.h"

namespace AOT
{
// A static script method that native code calls back; the type is not kept.
class MonoPInvokeCallbackAttribute : public System::Attribute
{
public:
    static Ref<MonoPInvokeCallbackAttribute> New(Ref<System::Type> type);
};
} // namespace AOT

namespace DivivUvozev
{
class WrapperlessIcall : public System::Attribute {};
class WritableAttribute : public System::Attribute {};
class AssemblyIsEditorAssembly : public System::Attribute {};
} // namespace DivivUvozev

namespace DivivUvozev::Internal
{
class ExcludeFromDocsAttribute : public System::Attribute {};

class DefaultValueAttribute : public System::Attribute
{
public:
    static Ref<DefaultValueAttribute> New(Ref<System::String> value);
    const Ref<System::Object>& Value() const { return DefaultValue; }
    // Two nulls are equal; otherwise the texts are compared.
    bool Equals(const Ref<System::Object>& obj) const;
    int32_t GetHashCode() const;

    Ref<System::Object> DefaultValue;
};
} // namespace DivivUvozev::Internal

namespace DivivUvozevInternal
{
enum class TypeInferenceRules : int32_t
{
    TypeReferencedByFirstArgument = 0,
    TypeReferencedBySecondArgument = 1,
    ArrayOfTypeReferencedByFirstArgument = 2,
    TypeOfFirstArgument = 3,
};

class TypeInferenceRuleAttribute : public System::Attribute
{
public:
    // Keeps the rule's name ("TypeOfFirstArgument").
    static Ref<TypeInferenceRuleAttribute> New(TypeInferenceRules rule);
    static Ref<TypeInferenceRuleAttribute> New(Ref<System::String> rule);
    Ref<System::String> ToString() const { return _rule; }

    Ref<System::String> _rule;
};
} // namespace DivivUvozevInternal

namespace DivivUvozev
{
void RegisterScriptAttributeClasses(ScriptRuntime::Image& image);
} // namespace DivivUvozev
