#pragma once
// Commands of single-value fields: primitives, strings, engine value types,
// enums, native-backed classes and references to engine objects.
#include "Runtime/MonoSerialize/FieldCommandBuilder.h"

struct ChosenCallback
{
    FieldCommandCallback callback = nullptr;
    bool touchesReferences = false;
};

// The callback for the field, or none. A boolean adds 0x100 to the meta flags.
template<class V> ChosenCallback ChooseFieldCallback(FieldCommand& command, const ScriptFieldInfo& info);
