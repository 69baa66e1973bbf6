/*
 * Creates the script API's attribute objects, compares and hashes default values, and registers
 * the attribute classes with a script image. Two attributes hold data, a default value and a rule
 * text, and both expose it to scripts as a registered field. RegisterScriptAttributeClasses
 * declares the attributes through one helper that gives them their common base class.
 */
#include "ScriptAPI/Core/ScriptAttributes.h"
#include <functional>

namespace AOT
{
Ref<MonoPInvokeCallbackAttribute> MonoPInvokeCallbackAttribute::New(Ref<System::Type>)
{
    return MakeRef<MonoPInvokeCallbackAttribute>();
}
} // namespace AOT

namespace DivivUvozev::Internal
{
Ref<DefaultValueAttribute> DefaultValueAttribute::New(Ref<System::String> value)
{
    Ref<DefaultValueAttribute> attribute = MakeRef<DefaultValueAttribute>();
    // Kept as a plain object reference, so Equals and GetHashCode must test for a string before
    // they read its text.
    attribute->DefaultValue = Ref<System::Object>(value.Get());
    return attribute;
}

bool DefaultValueAttribute::Equals(const Ref<System::Object>& obj) const
{
    // The cast gives null for a null object and for one of another class, and both count as
    // unequal.
    auto* other = dynamic_cast<DefaultValueAttribute*>(obj.Get());
    if (!other)
        return false;
    if (!DefaultValue.Get())
        return !other->DefaultValue.Get();
    auto* mine = dynamic_cast<System::String*>(DefaultValue.Get());
    auto* theirs = dynamic_cast<System::String*>(other->DefaultValue.Get());
    // Strings are compared by content, so two separate string objects with the same text are
    // equal. Values that are not both strings are equal only when they are the same object.
    if (mine && theirs)
        return mine->View() == theirs->View();
    return DefaultValue.Get() == other->DefaultValue.Get();
}

int32_t DefaultValueAttribute::GetHashCode() const
{
    // Hashes the same text that Equals compares, so attributes with equal strings get equal hashes
    // even when the string objects differ.
    if (auto* text = dynamic_cast<System::String*>(DefaultValue.Get()))
        return static_cast<int32_t>(std::hash<std::u16string_view>{}(text->View()));
    return static_cast<int32_t>(std::hash<const void*>{}(DefaultValue.Get() ? DefaultValue.Get() : this));
}
} // namespace DivivUvozev::Internal

namespace DivivUvozevInternal
{
namespace
{
// Answers null for a number outside the enumeration, which the caller must handle before it builds
// a string.
const char* RuleName(TypeInferenceRules rule)
{
    switch (rule)
    {
    case TypeInferenceRules::TypeReferencedByFirstArgument: return "TypeReferencedByFirstArgument";
    case TypeInferenceRules::TypeReferencedBySecondArgument: return "TypeReferencedBySecondArgument";
    case TypeInferenceRules::ArrayOfTypeReferencedByFirstArgument: return "ArrayOfTypeReferencedByFirstArgument";
    case TypeInferenceRules::TypeOfFirstArgument: return "TypeOfFirstArgument";
    }
    return nullptr;
}
} // namespace

Ref<TypeInferenceRuleAttribute> TypeInferenceRuleAttribute::New(TypeInferenceRules rule)
{
    // A value outside the enumeration keeps its number, as an enum's text does.
    const char* name = RuleName(rule);
    // The null test is needed because a std::string cannot be built from a null pointer. The value
    // 3 gives "TypeOfFirstArgument", while 7 gives "7".
    return New(System::String::New(name ? std::string(name) : std::to_string(static_cast<int32_t>(rule))));
}

Ref<TypeInferenceRuleAttribute> TypeInferenceRuleAttribute::New(Ref<System::String> rule)
{
    Ref<TypeInferenceRuleAttribute> attribute = MakeRef<TypeInferenceRuleAttribute>();
    attribute->_rule = std::move(rule);
    return attribute;
}
} // namespace DivivUvozevInternal

namespace DivivUvozev
{
namespace
{
// Returns the builder so that a caller can go on to add fields, as the two attributes with data
// do.
template <class A>
ScriptRuntime::ClassBuilder<A> Declare(ScriptRuntime::Image& image, const char* nameSpace, const char* name)
{
    ScriptRuntime::ClassBuilder<A> b(image);
    b.Name(nameSpace, name).template Base<System::Attribute>();
    return b;
}
} // namespace

void RegisterScriptAttributeClasses(ScriptRuntime::Image& image)
{
    Declare<AOT::MonoPInvokeCallbackAttribute>(image, "AOT", "MonoPInvokeCallbackAttribute");
    Declare<WrapperlessIcall>(image, "DivivUvozev", "WrapperlessIcall");
    Declare<WritableAttribute>(image, "DivivUvozev", "WritableAttribute");
    Declare<AssemblyIsEditorAssembly>(image, "DivivUvozev", "AssemblyIsEditorAssembly");
    Declare<Internal::ExcludeFromDocsAttribute>(image, "DivivUvozev.Internal", "ExcludeFromDocsAttribute");
    Declare<Internal::DefaultValueAttribute>(image, "DivivUvozev.Internal", "DefaultValueAttribute")
        .Field("DefaultValue", &Internal::DefaultValueAttribute::DefaultValue);
    // The enumeration is registered directly because Declare would make Attribute its base.
    ScriptRuntime::ClassBuilder<DivivUvozevInternal::TypeInferenceRules>(image).Name("DivivUvozevInternal",
                                                                                      "TypeInferenceRules");
    Declare<DivivUvozevInternal::TypeInferenceRuleAttribute>(image, "DivivUvozevInternal", "TypeInferenceRuleAttribute")
        .Field("_rule", &DivivUvozevInternal::TypeInferenceRuleAttribute::_rule);
}
} // namespace DivivUvozev
