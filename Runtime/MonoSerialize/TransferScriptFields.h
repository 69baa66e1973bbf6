#pragma once
// Entry point of script-field serialization, called by a script behaviour's
// four transfer functions after its own fields:
//
//   TransferScriptFields(transfer, instance, scriptClass, &cache.fieldCommands);
//
// with V one of TypeTreeTransfer, BinaryReadTransfer, BinaryWriteTransfer and
// PPtrRemapTransfer. The slot lives in the class's script cache (null slot:
// the list is built for this transfer and freed after it). A transfer that
// fails on bad data (a count no element vector can hold, memory that cannot
// be had) stops where it is and logs the error; nothing escapes.
#include "Runtime/MonoSerialize/FieldCommandTable.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;

template<class V>
void TransferScriptFields(V& transfer, ScriptingObjectPtr instance, ScriptingClassPtr scriptClass,
                          FieldCommandTableSlot* tableSlot);

// The key of each visitor's list: {1,0} read, {3,0} write, {6,0} type tree,
// {7,1} remap (references only).
template<class V> FieldCommandKey FieldCommandKeyOf();
template<> FieldCommandKey FieldCommandKeyOf<BinaryReadTransfer>();
template<> FieldCommandKey FieldCommandKeyOf<BinaryWriteTransfer>();
template<> FieldCommandKey FieldCommandKeyOf<TypeTreeTransfer>();
template<> FieldCommandKey FieldCommandKeyOf<PPtrRemapTransfer>();
