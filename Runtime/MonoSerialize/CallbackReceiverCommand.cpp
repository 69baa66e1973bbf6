/*
 * Turns a class's serialization callback method into a field command and, when a visitor reaches
 * that command in the list, calls the method on the current data.
 */
#include "Runtime/MonoSerialize/CallbackReceiverCommand.h"

#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/SerializationCallbacks.h"
#include "Runtime/Scripting/ScriptingClasses.h"

// Leaves command.callback unset: the list builder fills it in, since it depends on the visitor
// type. On false, command is untouched.
bool MakeCallbackReceiverCommand(ScriptingClassPtr klass, const ScriptSerializationClasses&, bool before,
                                 FieldCommand& command)
{
    // The implementation a virtual call would reach: the nearest parameterless
    // instance method of that name from the class upward.
    const char* name = before ? "OnBeforeSerialize" : "OnAfterDeserialize";
    ScriptingMethod method;
    ScriptingClassFindMethod(method, klass, name, 0, kMethodSearchInstanceOnly);
    if (method.IsEmpty())
        return false;
    command.method = method;
    command.before = before ? 1 : 0;
    command.after = before ? 0 : 1;
    // Calling the method consumes no bytes of the stream.
    command.readsStream = false;
    return true;
}

template<class V> void InvokeSerializationCallback(const FieldCommand& command, FieldTransferContext& context)
{
    // Stays false, so nothing is called, for a visitor that neither writes, reads nor remaps. In a
    // remap the before command runs regardless, while the after command, whose before is 0, needs
    // a visitor that reads references back.
    bool invoke = false;
    if constexpr (V::IsWriting())
        invoke = command.before;
    else if constexpr (V::IsReading())
        invoke = command.after;
    else if constexpr (V::IsRemapPPtrTransfer())
        invoke = command.before || VisitorOf<V>(context).IsReadingBackPPtr();
    if (invoke && context.data)
        InvokeWithoutArguments(command.method, context.data, context.isObject);
}

// The template body lives in this .cpp, so a further visitor type needs its own line here to link.
template void InvokeSerializationCallback<TypeTreeTransfer>(const FieldCommand&, FieldTransferContext&);
template void InvokeSerializationCallback<BinaryReadTransfer>(const FieldCommand&, FieldTransferContext&);
template void InvokeSerializationCallback<BinaryWriteTransfer>(const FieldCommand&, FieldTransferContext&);
template void InvokeSerializationCallback<PPtrRemapTransfer>(const FieldCommand&, FieldTransferContext&);
