#pragma once
// The serialization callbacks of classes implementing the callback-receiver
// interface: OnBeforeSerialize runs before writing (and remapping), and
// OnAfterDeserialize after reading (and remapping with write-back).
#include "Runtime/MonoSerialize/FieldCommand.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"

// Fills command with the class's implementation of the callback; false when
// the class has none.
bool MakeCallbackReceiverCommand(ScriptingClassPtr klass, const ScriptSerializationClasses& classes, bool before,
                                 FieldCommand& command);

template<class V> void InvokeSerializationCallback(const FieldCommand& command, FieldTransferContext& context);
