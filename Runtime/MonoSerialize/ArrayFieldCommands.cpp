/*
 * Picks a callback for the element type of an array field while a command table is built, and runs
 * it when the field is transferred. AddArrayFieldCommand asks ChooseArrayElementCallback for a
 * match and otherwise turns to the nested class commands. TransferArrayField later loads the array
 * into a ScriptArrayValue, passes it through the stored callback and puts it back where the
 * visitor may have changed it. The visitor type V selects at compile time whether TransferElements
 * describes, reads, writes or remaps.
 */
#include "Runtime/MonoSerialize/ArrayFieldCommands.h"

#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/ArrayElementConversions.h"
#include "Runtime/MonoSerialize/NestedClassArray.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"

namespace
{
using namespace ScriptRuntime;

// Where the stream and the type tree align after an array of T.
template<class T> inline constexpr bool kAlignsAfterArrayNode = std::is_same_v<T, std::uint8_t>;
// Covers the one and two byte integers. A byte array is in both lists and so aligns twice; in a
// stream the second Align finds the position already aligned and adds nothing.
template<class T> inline constexpr bool kAlignsAfterField = kIsOneOf<T, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t>;

// The name of a reference depends on the class of the field, which T does not carry, so it comes
// from the command, where ChooseArrayElementCallback put it.
template<class T> const char* ElementTypeName(const FieldCommand& command)
{
    if constexpr (std::is_arithmetic_v<T>)
        return kBasicTypeName<T>;
    else if constexpr (std::is_same_v<T, TempString>)
        return "string";
    else if constexpr (std::is_same_v<T, ObjectReferenceElement>)
        return command.elementClassName;
    else
        return ValueTypeName<T>();
}

// Records the shape of one element; the values passed in are placeholders. A string is described
// as an array of its own, made of one byte characters and followed by an alignment.
template<class T> void DescribeElementNode(TypeTreeTransfer& transfer)
{
    if constexpr (std::is_arithmetic_v<T>)
        transfer.SetByteSize(int(sizeof(T)));
    else if constexpr (std::is_same_v<T, TempString>)
    {
        std::int32_t size = 0;
        transfer.BeginArrayTransfer("Array", "Array", size, 1);
        transfer.BeginTransfer("data", "char", nullptr, 0);
        transfer.SetByteSize(1);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.Align();
    }
    else if constexpr (std::is_same_v<T, ObjectReferenceElement>)
    {
        std::int32_t instanceID = 0;
        transfer.TransferPPtrInstanceID(instanceID);
    }
    else
    {
        T scratch;
        TransferValueFields(transfer, scratch);
    }
}

// Does nothing for element types other than GUIStyleRecord. It has to follow VectorToScriptArray
// because the callback works on the script objects filled there. After a failed allocation the
// count is -1 and the loop does not run.
template<class T> void InvokeStyleCallbacks(const ScriptArrayValue& value)
{
    if constexpr (std::is_same_v<T, GUIStyleRecord>)
    {
        for (std::int32_t i = 0; i < value.count; ++i)
            InvokeGUIStyleAfterDeserialize(GetScriptingArrayObjectElement(value.array.Get(), i));
    }
}

// Carries a whole array through visitor V. Reading and writing go through a temporary vector, so
// the stream code never handles script objects. The order of stream calls and alignments has to be
// the same in the describing, reading and writing branches, or the type tree would no longer match
// the data.
template<class V, class T> void TransferElements(const FieldCommand& command, ArrayElementContext& element)
{
    V& transfer = VisitorOf<V>(element.context);
    if constexpr (V::IsTypeTreeTransfer())
    {
        // The size stays 0 since the tree describes one element, however many the array holds.
        std::int32_t size = 0;
        transfer.BeginTransfer(command.name, "vector", nullptr, command.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        transfer.BeginTransfer("data", ElementTypeName<T>(command), nullptr, 0);
        DescribeElementNode<T>(transfer);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        if (kAlignsAfterArrayNode<T>)
            transfer.Align();
        transfer.EndTransfer();
    }
    else if constexpr (V::IsReading())
    {
        {
            TempVector<T> vector;
            TransferElementVector(transfer, vector);
            if (kAlignsAfterArrayNode<T>)
                transfer.Align();
            VectorToScriptArray(vector, element.value, command.elementClass, transfer.GetFlags());
            InvokeStyleCallbacks<T>(element.value);
        }
    }
    else if constexpr (V::IsWriting())
    {
        {
            TempVector<T> vector;
            ScriptArrayToVector(vector, element.value);
            TransferElementVector(transfer, vector);
            if (kAlignsAfterArrayNode<T>)
                transfer.Align();
        }
    }
    else if constexpr (kIsOneOf<T, ObjectReferenceElement, GUIStyleRecord>)
    {
        // Remapping concerns only elements that can hold references; for other types this branch
        // drops out. Each instance ID is passed as a variable that the visitor may replace, and
        // the vector is then copied back.
        TempVector<T> vector;
        ScriptArrayToVector(vector, element.value);
        // The push and the pop test the same value, so the flags of this field cannot leak into
        // the next one.
        if (command.metaFlags)
            transfer.PushMetaFlag(command.metaFlags);
        for (T& item : vector)
        {
            if constexpr (std::is_same_v<T, ObjectReferenceElement>)
                transfer.TransferPPtrInstanceID(item.instanceID);
            else
                TransferValueFields(transfer, item);
        }
        if (command.metaFlags)
            transfer.PopMetaFlag();
        // The number of items has not changed, so an existing array is filled in place.
        VectorToScriptArray(vector, element.value, command.elementClass, transfer.GetFlags());
        InvokeStyleCallbacks<T>(element.value);
    }
    if (kAlignsAfterField<T>)
        transfer.Align();
}

// Bool elements travel as bytes, but a script bool may hold only 0 or 1: any
// other byte (a damaged file) reads as true.
template<class V> void TransferBoolElements(const FieldCommand& command, ArrayElementContext& element)
{
    // The bytes are first read as they stand and then corrected inside the array, before
    // TransferArrayField stores it: bytes 0, 1, 5 become 0, 1, 1.
    TransferElements<V, std::uint8_t>(command, element);
    if constexpr (V::IsReading())
    {
        ScriptingArrayPtr array = element.value.array.Get();
        // The count is -1 if the array could not be allocated.
        if (!array || element.value.count <= 0)
            return;
        auto* bytes = static_cast<std::uint8_t*>(GetScriptingArrayElementPtr(array, 0, 1));
        for (std::int32_t i = 0; i < element.value.count; ++i)
            bytes[i] = bytes[i] != 0 ? 1 : 0;
    }
}

// A null callback means that no row took the element. touchesReferences decides whether the
// command also belongs in a table built for references only.
struct ChosenElement
{
    ArrayElementCallback callback = nullptr;
    bool touchesReferences = false;
};

// Value elements are copied in place, so the script element must have the
// engine type's size.
template<class V, class T> ChosenElement ValueElement(ScriptingClassPtr elementClass)
{
    // On a size mismatch no callback is chosen. If T has 12 bytes and the script element 16,
    // copying would read every element after the first from the wrong place.
    if (ScriptingClassArrayElementSize(elementClass) != int(sizeof(T)))
        return {};
    return {&TransferElements<V, T>, false};
}

template<class V> ChosenElement ChoosePrimitiveElement(int code, ScriptingClassPtr elementClass)
{
    switch (code)
    {
        case kTypeBoolean:
        {
            ChosenElement chosen = ValueElement<V, std::uint8_t>(elementClass);
            // The callback is replaced only if the size check passed; otherwise the empty choice
            // must stay empty.
            if (chosen.callback)
                chosen.callback = &TransferBoolElements<V>;
            return chosen;
        }
        case kTypeByte: return ValueElement<V, std::uint8_t>(elementClass);
        case kTypeSByte: return ValueElement<V, std::int8_t>(elementClass);
        case kTypeInt16: return ValueElement<V, std::int16_t>(elementClass);
        // A script char is a 16 bit code unit, so it shares the row of the unsigned 16 bit
        // integer.
        case kTypeChar:
        case kTypeUInt16: return ValueElement<V, std::uint16_t>(elementClass);
        case kTypeInt32: return ValueElement<V, std::int32_t>(elementClass);
        case kTypeUInt32: return ValueElement<V, std::uint32_t>(elementClass);
        case kTypeInt64: return ValueElement<V, std::int64_t>(elementClass);
        case kTypeUInt64: return ValueElement<V, std::uint64_t>(elementClass);
        case kTypeSingle: return ValueElement<V, float>(elementClass);
        case kTypeDouble: return ValueElement<V, double>(elementClass);
        // Strings skip the size check because their array holds object references, which are
        // converted one by one.
        case kTypeString: return {&TransferElements<V, TempString>, false};
        default: return {};
    }
}

// The element class is never null here, so an entry of the class table that was left null cannot
// match by accident.
template<class V> ChosenElement ChooseEngineValueElement(ScriptingClassPtr k, const ScriptSerializationClasses& c)
{
    if (k == c.vector3) return ValueElement<V, Vector3f>(k);
    if (k == c.vector2) return ValueElement<V, Vector2f>(k);
    if (k == c.vector4) return ValueElement<V, Vector4f>(k);
    if (k == c.rect) return ValueElement<V, Rectf>(k);
    if (k == c.quaternion) return ValueElement<V, Quaternionf>(k);
    if (k == c.matrix4x4) return ValueElement<V, Matrix4x4f>(k);
    if (k == c.bounds) return ValueElement<V, AABB>(k);
    if (k == c.color) return ValueElement<V, ColorRGBAf>(k);
    if (k == c.color32) return ValueElement<V, ColorRGBA32>(k);
    if (k == c.layerMask) return ValueElement<V, BitField>(k);
    return {};
}

// Has to list the same classes as ChooseEngineValueElement. A class named only here would end the
// search with no callback, and one named only there would never be reached.
template<class V> bool IsEngineValueClass(ScriptingClassPtr k, const ScriptSerializationClasses& c)
{
    return k == c.vector3 || k == c.vector2 || k == c.vector4 || k == c.rect || k == c.quaternion ||
           k == c.matrix4x4 || k == c.bounds || k == c.color || k == c.color32 || k == c.layerMask;
}

// The first matching row decides; none for elements no row takes.
template<class V> ChosenElement ChooseArrayElementCallback(FieldCommand& command, const ScriptFieldInfo& info)
{
    // This also edits the command, adding a flag for bool and the class name for references, so
    // the command may be appended only afterwards.
    const ScriptSerializationClasses& classes = *info.classes;
    ScriptingClassPtr element = command.elementClass;
    int code = command.elementTypeCode;
    if (code == kTypeBoolean)
        command.metaFlags |= 0x100;
    // Relies on the type codes from Boolean to String forming one run. The result is final: a
    // primitive refused for its size is not tried against the rows below.
    if (code >= kTypeBoolean && code <= kTypeString)
        return ChoosePrimitiveElement<V>(code, element);
    if (IsEngineValueClass<V>(element, classes))
        return ChooseEngineValueElement<V>(element, classes);
    if (ScriptingClassIsEnum(element))
    {
        int underlying = ScriptingTypeGetTypeCode(ScriptingClassEnumBaseType(element));
        // Enums travel as their underlying integer, and only 32 bit signed and byte enums are
        // taken. Others are reported with their field and get no callback.
        if (underlying == kTypeInt32)
            return ValueElement<V, std::int32_t>(element);
        if (underlying == kTypeByte)
            return ValueElement<V, std::uint8_t>(element);
        ReportUnsupportedEnum(info.field);
        return {};
    }
    if (element == classes.animationCurve)
        return {&TransferElements<V, AnimationCurve>, false};
    if (element == classes.gradient)
        return {&TransferElements<V, GradientNEW>, false};
    if (element == classes.rectOffset)
        return {&TransferElements<V, RectOffset>, false};
    // Styles are marked as touching references, which matches the remap branch of TransferElements
    // that handles them.
    if (element == classes.guiStyle)
        return {&TransferElements<V, GUIStyleRecord>, true};
    if (code == kTypeClass && IsDerivedFrom(element, classes.engineObject))
    {
        // ElementTypeName reads this name later, when the type tree is described.
        command.elementClassName = ObjectReferenceTypeName(element);
        return {&TransferElements<V, ObjectReferenceElement>, true};
    }
    return {};
}
} // namespace

template<class V>
void AddArrayFieldCommand(const FieldCommandBuilder& builder, ScriptFieldInfo& info, FieldCommandList& list)
{
    ScriptingClassPtr element = ScriptArrayFieldAccessor::ElementClassOf(info.field);
    // A field for which no element class is found adds no command.
    if (!element)
        return;
    FieldCommand command = MakeFieldCommand(info);
    command.callback = &TransferArrayField<V>;
    // The class and type code must be set before the choice below, which reads both from the
    // command.
    command.elementClass = element;
    command.elementTypeCode = ScriptingTypeGetTypeCode(ScriptingClassGetType(element));

    ChosenElement chosen = ChooseArrayElementCallback<V>(command, info);
    if (chosen.callback)
    {
        // In a table for references only, a float array adds no command at all, so remapping does
        // not visit it.
        if (builder.key.referencesOnly && !chosen.touchesReferences)
            return;
        command.elementCallback = chosen.callback;
        list.Append(command);
    }
    else if (command.elementTypeCode == kTypeValueType || command.elementTypeCode == kTypeClass)
        AddNestedClassArrayCommand<V>(builder, command, list);
}

template<class V> void TransferArrayField(const FieldCommand& command, FieldTransferContext& context)
{
    ScriptArrayValue value;
    // The type tree needs only the declared types, so no accessor is made and the object is not
    // touched.
    if constexpr (V::IsTypeTreeTransfer())
    {
        ArrayElementContext element{context, value};
        command.elementCallback(command, element);
    }
    else
    {
        ScriptArrayFieldAccessor accessor(command.field, context);
        if (context.data)
            value = accessor.GetArray();
        if constexpr (V::IsWriting() || V::IsRemapPPtrTransfer())
        {
            // A null array is written or remapped as an empty one, so that the callback has a
            // valid array to work on.
            if (!context.data || value.count == -1)
            {
                value.array = CreateScriptingArray(command.elementClass, 0, 0);
                value.count = 0;
            }
        }
        ArrayElementContext element{context, value};
        command.elementCallback(command, element);
        // Reading stores its result and writing never does, so the empty array put in for a null
        // field does not reach the object. Remapping stores only when the visitor is reading
        // changed references back.
        bool storeBack = false;
        if constexpr (V::IsReading())
            storeBack = true;
        else if constexpr (V::IsRemapPPtrTransfer())
            storeBack = VisitorOf<V>(context).IsReadingBackPPtr();
        // A count of -1 means that no array could be made; the field then keeps the one it had.
        if (storeBack && value.count != -1)
            accessor.SetArray(value);
    }
}

// The template bodies are visible in this source alone, so each visitor type needs its
// instantiations here or callers fail to link.
template void AddArrayFieldCommand<TypeTreeTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddArrayFieldCommand<BinaryReadTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddArrayFieldCommand<BinaryWriteTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void AddArrayFieldCommand<PPtrRemapTransfer>(const FieldCommandBuilder&, ScriptFieldInfo&, FieldCommandList&);
template void TransferArrayField<TypeTreeTransfer>(const FieldCommand&, FieldTransferContext&);
template void TransferArrayField<BinaryReadTransfer>(const FieldCommand&, FieldTransferContext&);
template void TransferArrayField<BinaryWriteTransfer>(const FieldCommand&, FieldTransferContext&);
template void TransferArrayField<PPtrRemapTransfer>(const FieldCommand&, FieldTransferContext&);
