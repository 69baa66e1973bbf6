/*
 * Picks the function that moves one field's value between a script instance and a stream, and
 * holds those functions. ChooseFieldCallback tests the field's type code and class in a fixed
 * order and returns a template instance bound to the visitor and the value type. When the command
 * runs, that callback finds the value from the field's offset and the context. Without instance
 * data the address is null: plain values then use a scratch value, and reference slots load as
 * null.
 */
#include "Runtime/MonoSerialize/SingleValueCommands.h"

#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/GUIStyleRecord.h"
#include "Runtime/MonoSerialize/GradientNEW.h"
#include "Runtime/MonoSerialize/NativeBackedObjects.h"
#include "Runtime/MonoSerialize/RectOffset.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

#include <string>
#include <type_traits>

namespace
{
using namespace ScriptRuntime;

// Moves the value in place, straight between script memory and the stream. kAlign is set for the
// one- and two-byte types, so that the next field starts aligned: a lone byte takes four bytes,
// one of data and three of padding.
template<class V, class T, bool kAlign>
void TransferPrimitiveField(const FieldCommand& command, FieldTransferContext& context)
{
    V& transfer = VisitorOf<V>(context);
    T scratch{};
    T* value = static_cast<T*>(FieldAddress(context, command.offset));
    transfer.Transfer(value ? *value : scratch, command.name, command.metaFlags);
    if (kAlign)
        transfer.Align();
}

// A byte in the stream, but a script bool may hold only 0 or 1: any other
// byte (a damaged file) reads as true.
template<class V>
void TransferBooleanField(const FieldCommand& command, FieldTransferContext& context)
{
    // The raw byte lands in the script's bool first and is corrected in place afterwards, so 0x4C
    // is stored and then turned into 1.
    TransferPrimitiveField<V, std::uint8_t, true>(command, context);
    if constexpr (V::IsReading())
        if (auto* value = static_cast<std::uint8_t*>(FieldAddress(context, command.offset)))
            *value = *value != 0 ? 1 : 0;
}

// The text passes through a std::string, which cannot tell null from empty. A null field therefore
// comes back from a round trip as a string object.
template<class V>
void TransferStringField(const FieldCommand& command, FieldTransferContext& context)
{
    V& transfer = VisitorOf<V>(context);
    void* slot = FieldAddress(context, command.offset);
    std::string text;
    if constexpr (V::IsWriting())
        text = ScriptingStringToUTF8(static_cast<ScriptingStringPtr>(LoadObjectSlot(slot)));
    transfer.Transfer(text, command.name, command.metaFlags);
    // Passing the length keeps text from being cut at an embedded zero character.
    if constexpr (V::IsReading())
        StoreObjectSlot(slot, ScriptingStringNewLength(text.data(), text.size()).Get());
}

// Treats the script's struct as a T, which holds only because EngineValueIf compared the sizes
// before choosing this callback.
template<class V, class T>
void TransferEngineValueField(const FieldCommand& command, FieldTransferContext& context)
{
    V& transfer = VisitorOf<V>(context);
    T scratch{};
    T* value = static_cast<T*>(FieldAddress(context, command.offset));
    TransferValueNode(transfer, value ? *value : scratch, command.name, command.metaFlags);
}

// A reference travels as an instance ID. The slot's object supplies the ID, the transfer may
// replace it, and a read or remap looks the result up and stores the object found. An ID that
// finds nothing, or finds an object of a foreign class, leaves null in the slot.
template<class V>
void TransferObjectReferenceField(const FieldCommand& command, FieldTransferContext& context)
{
    V& transfer = VisitorOf<V>(context);
    void* slot = FieldAddress(context, command.offset);
    std::int32_t instanceID = slot ? ScriptingWrapperGetInstanceID(LoadObjectSlot(slot)) : 0;
    transfer.BeginTransfer(command.name, command.typeName, slot, command.metaFlags);
    if constexpr (V::IsRemapPPtrTransfer())
    {
        // A remap gets the field's flags through the visitor's flag stack. Push and pop must pair,
        // or the flags would still apply to later fields.
        if (command.metaFlags)
            transfer.PushMetaFlag(command.metaFlags);
        transfer.TransferPPtrInstanceID(instanceID);
        if (command.metaFlags)
            transfer.PopMetaFlag();
    }
    else
        transfer.TransferPPtrInstanceID(instanceID);
    transfer.EndTransfer();
    // A remap stores for each reference, whether or not its ID changed.
    if constexpr (V::IsReading() || V::IsRemapPPtrTransfer())
        StoreObjectSlot(slot, ObjectForInstanceID(instanceID, transfer.GetFlags(), command.fieldClass));
}

// Runs after the copy into the script object, because the style's hook works on that object and
// not on the native value.
template<class T> void AfterNativeRead(void* slot)
{
    if constexpr (std::is_same_v<T, GUIStyleRecord>)
        InvokeGUIStyleAfterDeserialize(LoadObjectSlot(slot));
}

// These classes cannot be streamed in place, so a native T stands between the script object and
// the stream. A type tree needs only a default T, a read copies out of it, a write copies into it,
// and a remap does both around the transfer.
template<class V, class T>
void TransferNativeBackedField(const FieldCommand& command, FieldTransferContext& context)
{
    V& transfer = VisitorOf<V>(context);
    void* slot = FieldAddress(context, command.offset);
    T value;
    if constexpr (V::IsTypeTreeTransfer())
        TransferValueNode(transfer, value, command.name, command.metaFlags);
    else if constexpr (V::IsReading())
    {
        TransferValueNode(transfer, value, command.name, command.metaFlags);
        CopyToScriptObject(command.fieldClass, value, slot);
        AfterNativeRead<T>(slot);
    }
    else if constexpr (V::IsWriting())
    {
        CopyFromScriptObject(command.fieldClass, slot, value);
        TransferValueNode(transfer, value, command.name, command.metaFlags);
    }
    else
    {
        // Only styles hold references: their backgrounds and font.
        CopyFromScriptObject(command.fieldClass, slot, value);
        if (command.metaFlags)
            transfer.PushMetaFlag(command.metaFlags);
        // This call takes neither name nor flags, which is why the field's flags are pushed around
        // it.
        TransferValueFields(transfer, value);
        if (command.metaFlags)
            transfer.PopMetaFlag();
        CopyToScriptObject(command.fieldClass, value, slot);
        AfterNativeRead<T>(slot);
    }
}

// Types narrower than four bytes ask for alignment after the value. A code without a case gives
// null, and the field then has no callback.
template<class V>
FieldCommandCallback ChoosePrimitive(int code)
{
    switch (code)
    {
        case kTypeBoolean: return &TransferBooleanField<V>;
        case kTypeByte: return &TransferPrimitiveField<V, std::uint8_t, true>;
        case kTypeSByte: return &TransferPrimitiveField<V, std::int8_t, true>;
        case kTypeInt16: return &TransferPrimitiveField<V, std::int16_t, true>;
        case kTypeChar:
        case kTypeUInt16: return &TransferPrimitiveField<V, std::uint16_t, true>;
        case kTypeInt32: return &TransferPrimitiveField<V, std::int32_t, false>;
        case kTypeUInt32: return &TransferPrimitiveField<V, std::uint32_t, false>;
        case kTypeInt64: return &TransferPrimitiveField<V, std::int64_t, false>;
        case kTypeUInt64: return &TransferPrimitiveField<V, std::uint64_t, false>;
        case kTypeSingle: return &TransferPrimitiveField<V, float, false>;
        case kTypeDouble: return &TransferPrimitiveField<V, double, false>;
        case kTypeString: return &TransferStringField<V>;
        default: return nullptr;
    }
}

// Script value types are read and written in place as the engine type, so
// a class whose size differs from it is not treated as that type.
template<class T> bool HasValueLayoutOf(ScriptingClassPtr klass)
{
    // A struct of three floats has element size 12 and matches a 12-byte T; one padded to 16 bytes
    // would not.
    return ScriptingClassArrayElementSize(klass) == int(sizeof(T));
}

template<class V, class T>
FieldCommandCallback EngineValueIf(ScriptingClassPtr klass, ScriptingClassPtr expected)
{
    return klass == expected && HasValueLayoutOf<T>(klass) ? &TransferEngineValueField<V, T> : nullptr;
}

// A class that matches an entry but fails the size check ends with null here and goes on to the
// later tests of ChooseFieldCallback.
template<class V>
FieldCommandCallback ChooseEngineValue(ScriptingClassPtr klass, const ScriptSerializationClasses& c)
{
    FieldCommandCallback chosen = nullptr;
    if (!chosen) chosen = EngineValueIf<V, Vector3f>(klass, c.vector3);
    if (!chosen) chosen = EngineValueIf<V, Vector2f>(klass, c.vector2);
    if (!chosen) chosen = EngineValueIf<V, Vector4f>(klass, c.vector4);
    if (!chosen) chosen = EngineValueIf<V, Rectf>(klass, c.rect);
    if (!chosen) chosen = EngineValueIf<V, Quaternionf>(klass, c.quaternion);
    if (!chosen) chosen = EngineValueIf<V, Matrix4x4f>(klass, c.matrix4x4);
    if (!chosen) chosen = EngineValueIf<V, AABB>(klass, c.bounds);
    if (!chosen) chosen = EngineValueIf<V, ColorRGBAf>(klass, c.color);
    if (!chosen) chosen = EngineValueIf<V, ColorRGBA32>(klass, c.color32);
    if (!chosen) chosen = EngineValueIf<V, BitField>(klass, c.layerMask);
    return chosen;
}
} // namespace

// Type codes are tested before classes, so an enum reaches its own test only if its code lies
// outside the primitive range. The second result is true for styles and engine objects, the two
// cases whose callbacks handle object references.
template<class V> ChosenCallback ChooseFieldCallback(FieldCommand& command, const ScriptFieldInfo& info)
{
    const ScriptSerializationClasses& classes = *info.classes;
    ScriptingClassPtr klass = info.fieldClass;
    int code = info.typeCode;
    if (code == kTypeBoolean)
        command.metaFlags |= 0x100;
    if (code >= kTypeBoolean && code <= kTypeString)
        return {ChoosePrimitive<V>(code), false};
    if (FieldCommandCallback value = ChooseEngineValue<V>(klass, classes))
        return {value, false};
    if (ScriptingClassIsEnum(klass))
    {
        // Enums are streamed as their underlying number, for int and byte only. An enum based on a
        // short is reported and gets no callback.
        int underlying = ScriptingTypeGetTypeCode(ScriptingClassEnumBaseType(klass));
        if (underlying == kTypeInt32)
            return {&TransferPrimitiveField<V, std::int32_t, false>, false};
        if (underlying == kTypeByte)
            return {&TransferPrimitiveField<V, std::uint8_t, true>, false};
        ReportUnsupportedEnum(info.field);
        return {};
    }
    if (klass == classes.animationCurve)
        return {&TransferNativeBackedField<V, AnimationCurve>, false};
    if (klass == classes.gradient)
        return {&TransferNativeBackedField<V, GradientNEW>, false};
    if (klass == classes.rectOffset)
        return {&TransferNativeBackedField<V, RectOffset>, false};
    if (klass == classes.guiStyle)
        return {&TransferNativeBackedField<V, GUIStyleRecord>, true};
    // Tested last, so the exact class matches above win. The type name set here is what
    // TransferObjectReferenceField passes to BeginTransfer.
    if (code == kTypeClass && IsDerivedFrom(klass, classes.engineObject))
    {
        command.typeName = ObjectReferenceTypeName(klass);
        return {&TransferObjectReferenceField<V>, true};
    }
    return {};
}

// The template is defined in this source file, so a visitor type without an instance here fails at
// link time.
template ChosenCallback ChooseFieldCallback<TypeTreeTransfer>(FieldCommand&, const ScriptFieldInfo&);
template ChosenCallback ChooseFieldCallback<BinaryReadTransfer>(FieldCommand&, const ScriptFieldInfo&);
template ChosenCallback ChooseFieldCallback<BinaryWriteTransfer>(FieldCommand&, const ScriptFieldInfo&);
template ChosenCallback ChooseFieldCallback<PPtrRemapTransfer>(FieldCommand&, const ScriptFieldInfo&);
