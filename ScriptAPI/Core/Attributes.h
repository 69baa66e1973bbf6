/*
 * Declares the attributes as C++ types, so that code can look one up by class, as
 * AttributeHelperEngine does with ClassOf. Most are empty markers whose presence is the whole
 * message; RequireComponent and AddComponentMenu also hold values, filled in by their New
 * factories.
 */
#pragma once
// Attribute classes that the engine looks for on script classes, fields and
// methods. They carry data only.
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "ScriptAPI/Serialization/FormerlySerializedAsAttribute.h"
#include "ScriptAPI/Serialization/SerializeField.h"

namespace DivivUvozev
{
class HideInInspector : public System::Attribute {};
class SerializePrivateVariables : public System::Attribute {};
using Serialization::FormerlySerializedAsAttribute;
class RPC : public System::Attribute {};
class ImageEffectOpaque : public System::Attribute {};
class ImageEffectTransformsToLDR : public System::Attribute {};
class DisallowMultipleComponent : public System::Attribute {};
class ExecuteInEditMode : public System::Attribute {};
class NotConvertedAttribute : public System::Attribute {};
class NotRenamedAttribute : public System::Attribute {};

// Holds up to three types per attribute; GetRequiredComponents gathers those of several attributes
// along the class chain.
class RequireComponent : public System::Attribute
{
public:
    static Ref<RequireComponent> New(Ref<System::Type> requiredComponent);
    static Ref<RequireComponent> New(Ref<System::Type> requiredComponent, Ref<System::Type> requiredComponent2);
    static Ref<RequireComponent> New(Ref<System::Type> requiredComponent, Ref<System::Type> requiredComponent2,
                                     Ref<System::Type> requiredComponent3);
    // Any slot may be null, so test each before use.
    Ref<System::Type> m_Type0;
    Ref<System::Type> m_Type1;
    Ref<System::Type> m_Type2;
};

class AddComponentMenu : public System::Attribute
{
public:
    static Ref<AddComponentMenu> New(Ref<System::String> menuName, int32_t order = 0);
    Ref<System::String> m_AddComponentMenu;
    // Stays 0 unless a caller of New passes an order.
    int32_t m_Ordering = 0;
};

void RegisterAttributeClasses(ScriptRuntime::Image& image);
} // namespace DivivUvozev
