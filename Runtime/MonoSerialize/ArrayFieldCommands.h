#pragma once
// Commands of array and list fields: one command per field, carrying the
// element callback chosen for its element type; arrays of nested classes
// are followed by the element class's own commands.
#include "Runtime/MonoSerialize/FieldCommandBuilder.h"

template<class V> void AddArrayFieldCommand(const FieldCommandBuilder& builder, ScriptFieldInfo& info,
                                            FieldCommandList& list);
template<class V> void TransferArrayField(const FieldCommand& command, FieldTransferContext& context);
