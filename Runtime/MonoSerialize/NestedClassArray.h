#pragma once
// Arrays and lists of serializable nested classes and structs: the array
// command is followed by the element class's commands, which it runs once
// per element. In the stream: the count, then each element's fields.
#include "Runtime/MonoSerialize/FieldCommandBuilder.h"

// Appends command and the element commands, or nothing when the element
// class is not serializable (or, references-only, has no such commands).
template<class V> void AddNestedClassArrayCommand(const FieldCommandBuilder& builder, FieldCommand& command,
                                                  FieldCommandList& list);
