#pragma once
// Fields of serializable nested classes and structs: the command is followed
// by the commands of the class's own fields, run against the nested value.
#include "Runtime/MonoSerialize/FieldCommand.h"

// The context of the value the command's field holds. A null class-typed
// field receives a new object first; without outer data there is none.
FieldTransferContext MakeNestedContext(const FieldCommand& command, const FieldTransferContext& outer);

template<class V> void TransferNestedClassField(const FieldCommand& command, FieldTransferContext& context);
