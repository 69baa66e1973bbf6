/*
 * Runs a visitor over the serialized fields of a script object. The fields are first turned into a
 * flat list of commands, looked up by class and visitor key in the caller's table slot, or built
 * for this one call if there is no slot. The list is then executed against the instance, and
 * standard exceptions end here as a log message.
 */
#include "Runtime/MonoSerialize/TransferScriptFields.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/FieldCommandBuilder.h"
#include "Runtime/Scripting/ScriptingClasses.h"

#include <exception>

// Each visitor needs its own key, since the key picks its list from the shared table. The tests
// use some of these values as literals.
template<> FieldCommandKey FieldCommandKeyOf<BinaryReadTransfer>() { return {1, 0}; }
template<> FieldCommandKey FieldCommandKeyOf<BinaryWriteTransfer>() { return {3, 0}; }
template<> FieldCommandKey FieldCommandKeyOf<TypeTreeTransfer>() { return {6, 0}; }
template<> FieldCommandKey FieldCommandKeyOf<PPtrRemapTransfer>() { return {7, 1}; }

namespace
{
// The list must have been built for the same V, because its commands get the visitor through the
// context.
template<class V> void RunList(V& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                               const FieldCommandList& list)
{
    FieldCommandCursor cursor{list.commands.begin(), list.commands.end()};
    FieldTransferContext context;
    context.isObject = true;
    context.data = instance;
    context.klass = scriptClass;
    context.visitor = &transfer;
    RunFieldCommands(cursor, context);
}

// Builds the whole list on every call and drops it afterwards, the price of transferring without a
// slot.
template<class V> void TransferWithTemporaryList(V& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass)
{
    FieldCommandBuilder builder;
    builder.klass = builder.startClass = scriptClass;
    builder.classes = &GetScriptSerializationServices().classes;
    builder.key = FieldCommandKeyOf<V>();
    FieldCommandList list;
    BuildFieldCommands<V>(builder, list, false);
    RunList(transfer, instance, scriptClass, list);
}
} // namespace

template<class V>
void TransferScriptFields(V& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                          FieldCommandTableSlot* tableSlot)
{
    if (!scriptClass)
        return;
    try
    {
        if (const FieldCommandList* list = GetFieldCommandList(tableSlot, scriptClass, FieldCommandKeyOf<V>()))
            RunList(transfer, instance, scriptClass, *list);
        else if (!tableSlot)
            TransferWithTemporaryList(transfer, instance, scriptClass);
    }
    catch (const std::exception& error)
    {
        std::string message = Format("The serialized fields of '%s' could not be transferred: %s",
                                     ScriptingClassGetName(scriptClass), error.what());
        LogAt(message, {__LINE__});
    }
}

// The template body is visible only here, so each visitor type needs an instantiation below as
// well as a key above.
template void TransferScriptFields<TypeTreeTransfer>(TypeTreeTransfer&, ScriptingObjectPtr, ScriptingClassPtr, FieldCommandTableSlot*);
template void TransferScriptFields<BinaryReadTransfer>(BinaryReadTransfer&, ScriptingObjectPtr, ScriptingClassPtr, FieldCommandTableSlot*);
template void TransferScriptFields<BinaryWriteTransfer>(BinaryWriteTransfer&, ScriptingObjectPtr, ScriptingClassPtr, FieldCommandTableSlot*);
template void TransferScriptFields<PPtrRemapTransfer>(PPtrRemapTransfer&, ScriptingObjectPtr, ScriptingClassPtr, FieldCommandTableSlot*);
