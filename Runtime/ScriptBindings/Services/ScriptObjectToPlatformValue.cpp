/*
 * Turns a script object graph into a PlatformValue tree. ScriptObjectToPlatformValue chooses by
 * runtime class: null gives nothing, dictionaries go to ScriptDictionaryToPlatformDictionary,
 * arrays to FromArray, and boxed values are unboxed for FromValue. Dictionaries and object arrays
 * call back into ScriptObjectToPlatformValue for their members, so nesting is followed by
 * recursion. An unsupported class ends in RaiseInvalid at whatever depth it is met, and nothing
 * built so far is returned.
 */
#include "Runtime/ScriptBindings/Services/ScriptObjectToPlatformValue.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptAPI/Services/LocalNotification.h"

namespace
{
using ScriptRuntime::Class;
using ScriptRuntime::ClassOf;

// The noreturn mark lets ScriptObjectToPlatformValue end on this call without a return value.
[[noreturn]] void RaiseInvalid() { RaiseRorodOzorirozo("%s", kInvalidKeyValueTypeMessage); }

PlatformValue Number(PlatformValue::Kind kind, double number)
{
    PlatformValue value;
    value.kind = kind;
    value.number = number;
    return value;
}

PlatformValue Integer(int64_t number)
{
    PlatformValue value;
    value.kind = PlatformValue::Kind::Integer;
    value.integer = number;
    return value;
}

// A value of a value class at address, or nothing when the class is not one we keep.
std::optional<PlatformValue> FromValue(const Class* klass, const void* address)
{
    // Classes are compared by identity, so a value class not listed here, such as uint8_t, ends at
    // nullopt and the caller raises.
    if (klass == ClassOf<int32_t>())
        return Integer(*static_cast<const int32_t*>(address));
    if (klass == ClassOf<int64_t>())
        return Integer(*static_cast<const int64_t*>(address));
    if (klass == ClassOf<float>())
        return Number(PlatformValue::Kind::Float, *static_cast<const float*>(address));
    if (klass == ClassOf<double>())
        return Number(PlatformValue::Kind::Double, *static_cast<const double*>(address));
    if (klass == ClassOf<bool>())
    {
        PlatformValue value;
        value.kind = PlatformValue::Kind::Boolean;
        value.boolean = *static_cast<const bool*>(address);
        return value;
    }
    if (klass == ClassOf<System::DateTime>())
    {
        // Ticks are 100 ns units, so 25000000 ticks past the reference become 2.5 seconds, and
        // earlier dates come out negative. Subtracting as integers first keeps precision that a
        // double of the full tick count would lose.
        const System::DateTime utc = static_cast<const System::DateTime*>(address)->ToUniversalTime();
        return Number(PlatformValue::Kind::Date, static_cast<double>(utc.Ticks() - DivivUvozev::LocalNotification::m_NSReferenceDateTicks) / 10000000.0);
    }
    return std::nullopt;
}

PlatformValue FromArray(System::Array& array)
{
    const Class* element = array.ElementClass();
    PlatformValue result;
    // Bytes must be caught before the value-class branch, because FromValue does not know them and
    // the array would raise. An empty byte array still becomes Data.
    if (element == ClassOf<uint8_t>())
    {
        result.kind = PlatformValue::Kind::Data;
        result.data.assign(array.Data(), array.Data() + array.Length());
        return result;
    }
    // Elements lie inline and share one class, so an unsupported class raises at the first item,
    // while an empty array of it passes as an empty Array.
    if (element->valueType)
    {
        result.kind = PlatformValue::Kind::Array;
        for (size_t i = 0; i < array.Length(); ++i)
        {
            std::optional<PlatformValue> item = FromValue(element, array.ElementAddress(i, array.ElementSize()));
            if (!item)
                RaiseInvalid();
            result.items.push_back(std::move(*item));
        }
        return result;
    }
    // The first slot alone decides. With null first and a byte second, the general loop below runs
    // and raises at the byte.
    System::Object* first = array.Length() ? array.ObjectSlot(0) : nullptr;
    if (first && first->GetClass() == ClassOf<uint8_t>())
    {
        result.kind = PlatformValue::Kind::Data;
        for (size_t i = 0; i < array.Length(); ++i)
        {
            System::Object* item = array.ObjectSlot(i);
            if (!item || item->GetClass() != ClassOf<uint8_t>())
                RaiseInvalid();
            result.data.push_back(*ScriptRuntime::Unbox<uint8_t>(item));
        }
        return result;
    }
    result.kind = PlatformValue::Kind::Array;
    // Null slots are dropped and later items move up: "a", null, "b" gives two items.
    for (size_t i = 0; i < array.Length(); ++i)
        if (std::optional<PlatformValue> item = ScriptObjectToPlatformValue(array.ObjectSlot(i)))
            result.items.push_back(std::move(*item));
    return result;
}
} // namespace

PlatformValue ScriptDictionaryToPlatformDictionary(System::Collections::IDictionary& dictionary)
{
    PlatformValue result;
    result.kind = PlatformValue::Kind::Dictionary;
    Ref<System::Collections::IDictionaryEnumerator> entries = dictionary.GetEnumerator();
    while (entries->MoveNext())
    {
        Ref<System::Object> key = entries->get_Key();
        // The key is checked before its value is converted, so a bad key raises even when the
        // value is null.
        if (!key.Get() || key->GetClass() != ClassOf<System::String>())
            RaiseInvalid();
        std::optional<PlatformValue> value = ScriptObjectToPlatformValue(entries->get_Value().Get());
        if (value)
            result.entries.emplace_back(static_cast<System::String*>(key.Get())->ToUTF8(), std::move(*value));
    }
    return result;
}

std::optional<PlatformValue> ScriptObjectToPlatformValue(System::Object* object)
{
    if (!object)
        return std::nullopt;
    if (auto* dictionary = dynamic_cast<System::Collections::IDictionary*>(object))
        return ScriptDictionaryToPlatformDictionary(*dictionary);
    Class* klass = object->GetClass();
    if (klass->IsArray())
        return FromArray(*static_cast<System::Array*>(object));
    if (klass == ClassOf<System::String>())
    {
        PlatformValue value;
        value.kind = PlatformValue::Kind::String;
        value.text = static_cast<System::String*>(object)->ToUTF8();
        return value;
    }
    if (klass->valueType)
        if (std::optional<PlatformValue> value = FromValue(klass, ScriptRuntime::UnboxAddress(object)))
            return value;
    RaiseInvalid();
}
