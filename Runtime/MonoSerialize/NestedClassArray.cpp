/*
 * Builds and runs the commands for arrays whose elements are serializable classes or structs. At
 * build time, AddNestedClassArrayCommand lays the element class's commands directly behind the
 * array command and records their number. At transfer time, TransferNestedClassArray moves the
 * shared cursor past that block and replays it once per element, with ElementContext aiming the
 * context at each element. Both sides depend on commandCount: a wrong value would misplace the
 * cursor and cut or overrun each replay.
 */
#include "Runtime/MonoSerialize/NestedClassArray.h"

#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/ScriptArrayFieldAccessor.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// The type name of element nodes whose context has no class.
constexpr const char* kGenericClassTypeName = "Generic Mono";

// The context of element index: the struct value inside the array, or the
// class instance it references (made and stored when null).
FieldTransferContext ElementContext(const FieldCommand& command, const FieldTransferContext& outer,
                                    ScriptingArrayPtr array, std::int32_t index)
{
    FieldTransferContext element;
    element.klass = command.elementClass;
    element.visitor = outer.visitor;
    // A struct element lies in the array's own storage with no object header in front, hence
    // isObject is false and the address comes from the element size. A class element is a
    // reference, so the data is the object it points to.
    if (command.elementTypeCode == ScriptRuntime::kTypeValueType)
    {
        element.isObject = false;
        element.data = GetScriptingArrayElementPtr(array, index, ScriptingClassArrayElementSize(command.elementClass));
    }
    else
        element.data = GetOrCreateSlotObject(command.elementClass, GetScriptingArrayObjectElementPtr(array, index));
    return element;
}

void RunForEachElement(const FieldCommand& command, const FieldTransferContext& outer, const FieldCommand* first,
                       const ScriptArrayValue& value)
{
    for (std::int32_t i = 0; i < value.count; ++i)
    {
        // Each element gets a new cursor, which starts again at the first command. A count of 0 or
        // -1 runs nothing.
        FieldTransferContext element = ElementContext(command, outer, value.array.Get(), i);
        FieldCommandCursor cursor{first, first + command.commandCount};
        RunFieldCommands(cursor, element);
    }
}

// A stored count is refused when negative, or when its elements cannot fit
// in what is left of the object's data.
std::int32_t ReadElementCount(BinaryReadTransfer& transfer, bool elementsReadStream)
{
    CachedReader& reader = transfer.GetCachedReader();
    std::int32_t count = 0;
    reader.Read(count);
    if (count < 0)
        throw std::length_error("vector::reserve");
    // This assumes at least one byte per element: a count of 1000 with 200 bytes left is refused
    // before any array is allocated. If no element command reads the stream, the bytes left say
    // nothing about the count and the test is skipped.
    if (elementsReadStream && std::size_t(count) > reader.GetBytesLeftInWindow())
    {
        reader.OutOfBoundsError(reader.GetPosition(), std::size_t(count));
        throw std::length_error("vector::reserve");
    }
    return count;
}

template<class V> void TransferNestedClassArray(const FieldCommand& command, ArrayElementContext& element)
{
    V& transfer = VisitorOf<V>(element.context);
    FieldCommandCursor& cursor = *element.context.cursor;
    // The cursor moves past the element commands before any of them run, so the outer run
    // continues with the next field even when the array is empty. The minimum keeps it from
    // passing the end of the list.
    const FieldCommand* first = cursor.current;
    cursor.current += std::min<std::size_t>(command.commandCount, cursor.Remaining());
    ScriptArrayValue& value = element.value;

    if constexpr (V::IsTypeTreeTransfer())
    {
        // The tree describes the element's shape, not the array's contents: size stays 0 and the
        // element commands run once, with a context that is given only the visitor.
        std::int32_t size = 0;
        transfer.BeginTransfer(command.name, command.elementClassName, nullptr, command.metaFlags);
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        transfer.BeginTransfer("data", kGenericClassTypeName, nullptr, 0);
        FieldTransferContext none;
        none.visitor = element.context.visitor;
        FieldCommandCursor elements{first, first + command.commandCount};
        RunFieldCommands(elements, none);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (V::IsReading())
    {
        std::int32_t count = ReadElementCount(transfer, command.elementsReadStream);
        // An array that already has the stored length is kept and its elements are filled in
        // place. Otherwise, say with 3 elements held and 5 stored, a new array takes its place in
        // value. If creation yields none, the count becomes -1 and the loop below does nothing.
        if (count != value.count || !value.array)
        {
            value.array = CreateScriptingArray(command.elementClass, 0, unsigned(count));
            value.count = value.array ? count : -1;
        }
        RunForEachElement(command, element.context, first, value);
    }
    else if constexpr (V::IsWriting())
    {
        // A negative count, which goes with a missing array, is written as 0; reading that back
        // creates an empty array, not a null one.
        std::int32_t count = std::max(value.count, 0);
        transfer.GetCachedWriter().Write(count);
        RunForEachElement(command, element.context, first, value);
    }
    else
    {
        // The flags stay pushed while all elements run, so they cover what the element commands
        // visit. Push and pop share one condition to remain balanced.
        if (command.metaFlags)
            transfer.PushMetaFlag(command.metaFlags);
        RunForEachElement(command, element.context, first, value);
        if (command.metaFlags)
            transfer.PopMetaFlag();
    }
}
} // namespace

template<class V>
void AddNestedClassArrayCommand(const FieldCommandBuilder& builder, FieldCommand& command, FieldCommandList& list)
{
    if (!IsSerializableNestedClass(command.elementClass))
        return;
    // The copy keeps the key and start class but goes one level deeper. A class holding an array
    // of its own type thus reaches kMaxSerializationDepth instead of recursing without end.
    FieldCommandBuilder elementBuilder = builder;
    elementBuilder.klass = command.elementClass;
    elementBuilder.depth = builder.depth + 1;
    FieldCommandList elements;
    elements.depthErrorReported = list.depthErrorReported;
    BuildFieldCommands<V>(elementBuilder, elements, false);
    list.depthErrorReported = elements.depthErrorReported;
    // Only a references-only build drops an array with no element commands. For the others the
    // command must stay, because the element count is in the stream even when the elements add
    // nothing.
    if (builder.key.referencesOnly && elements.commands.empty())
        return;

    command.elementCallback = &TransferNestedClassArray<V>;
    command.commandCount = std::uint32_t(elements.commands.size());
    command.elementClassName = ScriptingClassGetName(command.elementClass);
    // Tells ReadElementCount whether the bytes left can limit the count.
    command.elementsReadStream =
        std::any_of(elements.commands.begin(), elements.commands.end(), [](const FieldCommand& c) { return c.readsStream; });
    // The block must follow its command directly, since the transfer takes the cursor position as
    // the first element command. Arrays nested in the elements bring their own blocks along, and
    // commandCount includes those too.
    list.Append(command);
    list.Append(elements.commands.begin(), elements.commands.end());
}

template void AddNestedClassArrayCommand<TypeTreeTransfer>(const FieldCommandBuilder&, FieldCommand&, FieldCommandList&);
template void AddNestedClassArrayCommand<BinaryReadTransfer>(const FieldCommandBuilder&, FieldCommand&, FieldCommandList&);
template void AddNestedClassArrayCommand<BinaryWriteTransfer>(const FieldCommandBuilder&, FieldCommand&, FieldCommandList&);
template void AddNestedClassArrayCommand<PPtrRemapTransfer>(const FieldCommandBuilder&, FieldCommand&, FieldCommandList&);
