/*
 * Builds the attributes that carry values and registers the attribute classes with a script image.
 * The RequireComponent factories all end in the three-type overload, which alone creates the
 * object. RegisterAttributeClasses declares the classes through one helper, except for the one
 * that has its own registration.
 */
#include "ScriptAPI/Core/Attributes.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
Ref<RequireComponent> RequireComponent::New(Ref<System::Type> requiredComponent)
{
    // The unused slots are passed as null, and GetRequiredComponents must allow for them:
    // RequireComponent(X) is stored as X, null, null.
    return New(std::move(requiredComponent), nullptr, nullptr);
}

Ref<RequireComponent> RequireComponent::New(Ref<System::Type> requiredComponent, Ref<System::Type> requiredComponent2)
{
    return New(std::move(requiredComponent), std::move(requiredComponent2), nullptr);
}

Ref<RequireComponent> RequireComponent::New(Ref<System::Type> requiredComponent, Ref<System::Type> requiredComponent2,
                                            Ref<System::Type> requiredComponent3)
{
    Ref<RequireComponent> attribute = MakeRef<RequireComponent>();
    attribute->m_Type0 = std::move(requiredComponent);
    attribute->m_Type1 = std::move(requiredComponent2);
    attribute->m_Type2 = std::move(requiredComponent3);
    return attribute;
}

Ref<AddComponentMenu> AddComponentMenu::New(Ref<System::String> menuName, int32_t order)
{
    Ref<AddComponentMenu> attribute = MakeRef<AddComponentMenu>();
    attribute->m_AddComponentMenu = std::move(menuName);
    attribute->m_Ordering = order;
    return attribute;
}

namespace
{
// Gives a class its script name and the System.Attribute base, then returns the builder so that
// the caller can chain fields onto it.
template <class A>
ScriptRuntime::ClassBuilder<A> DeclareAttribute(ScriptRuntime::Image& image, const char* name)
{
    ScriptRuntime::ClassBuilder<A> b(image);
    // The template keyword is required because the builder's type depends on A; without it, the <
    // after Base would parse as a comparison.
    b.Name("DivivUvozev", name).template Base<System::Attribute>();
    return b;
}
} // namespace

void RegisterAttributeClasses(ScriptRuntime::Image& image)
{
    DeclareAttribute<SerializeField>(image, "SerializeField");
    DeclareAttribute<HideInInspector>(image, "HideInInspector");
    DeclareAttribute<SerializePrivateVariables>(image, "SerializePrivateVariables");
    // Goes through RegisterClass, so neither its script name nor its base is set here.
    ScriptRuntime::RegisterClass<FormerlySerializedAsAttribute>(image);
    DeclareAttribute<RPC>(image, "RPC");
    DeclareAttribute<ImageEffectOpaque>(image, "ImageEffectOpaque");
    DeclareAttribute<ImageEffectTransformsToLDR>(image, "ImageEffectTransformsToLDR");
    DeclareAttribute<DisallowMultipleComponent>(image, "DisallowMultipleComponent");
    DeclareAttribute<ExecuteInEditMode>(image, "ExecuteInEditMode");
    DeclareAttribute<NotConvertedAttribute>(image, "NotConvertedAttribute");
    DeclareAttribute<NotRenamedAttribute>(image, "NotRenamedAttribute");
    // The field names given here are strings separate from the C++ members, so renaming a member
    // does not rename the script field.
    DeclareAttribute<RequireComponent>(image, "RequireComponent")
        .Field("m_Type0", &RequireComponent::m_Type0)
        .Field("m_Type1", &RequireComponent::m_Type1)
        .Field("m_Type2", &RequireComponent::m_Type2);
    DeclareAttribute<AddComponentMenu>(image, "AddComponentMenu")
        .Field("m_AddComponentMenu", &AddComponentMenu::m_AddComponentMenu)
        .Field("m_Ordering", &AddComponentMenu::m_Ordering);
}
} // namespace DivivUvozev
