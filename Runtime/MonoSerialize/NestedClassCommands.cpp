/*
 * Runs the commands of a nested class or struct field against the value that the field holds.
 * TransferNestedClassField gets the inner context from MakeNestedContext and passes it, with the
 * outer cursor, to RunInlineCommands. For reading and writing it adds nothing of its own, so the
 * nested fields lie in the stream without a header or count.
 */
#include "Runtime/MonoSerialize/NestedClassCommands.h"

#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"

FieldTransferContext MakeNestedContext(const FieldCommand& command, const FieldTransferContext& outer)
{
    FieldTransferContext nested;
    nested.klass = command.fieldClass;
    nested.visitor = outer.visitor;
    void* address = FieldAddress(outer, command.offset);
    // The class and visitor are already set here, so commands can still run without data.
    if (!address)
        return nested;
    // A struct is embedded in its owner and used in place; a class-typed field holds a reference
    // that has to be followed.
    if (command.typeCode == ScriptRuntime::kTypeValueType)
    {
        nested.isObject = false;
        nested.data = address;
    }
    else
        nested.data = GetOrCreateSlotObject(command.fieldClass, address);
    return nested;
}

template<class V> void TransferNestedClassField(const FieldCommand& command, FieldTransferContext& context)
{
    V& transfer = VisitorOf<V>(context);
    FieldTransferContext nested = MakeNestedContext(command, context);
    if constexpr (V::IsTypeTreeTransfer())
        transfer.BeginTransfer(command.name, command.typeName, nested.data, command.metaFlags);
    if constexpr (V::IsRemapPPtrTransfer())
    {
        if (command.metaFlags)
            transfer.PushMetaFlag(command.metaFlags);
    }
    // This is called even when nested.data is null, because the inline commands still have to be
    // passed before the next outer field.
    RunInlineCommands(*context.cursor, command.commandCount, nested);
    if constexpr (V::IsTypeTreeTransfer())
        transfer.EndTransfer();
    if constexpr (V::IsRemapPPtrTransfer())
    {
        if (command.metaFlags)
            transfer.PopMetaFlag();
    }
}

template void TransferNestedClassField<TypeTreeTransfer>(const FieldCommand&, FieldTransferContext&);
template void TransferNestedClassField<BinaryReadTransfer>(const FieldCommand&, FieldTransferContext&);
template void TransferNestedClassField<BinaryWriteTransfer>(const FieldCommand&, FieldTransferContext&);
template void TransferNestedClassField<PPtrRemapTransfer>(const FieldCommand&, FieldTransferContext&);
