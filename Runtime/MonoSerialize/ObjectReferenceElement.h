#pragma once
// An element of a vector of object references: the instance ID (0 for
// none); the type name and class serve only the naming of type-tree nodes.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

struct ObjectReferenceElement
{
    std::int32_t instanceID = 0;
    const char* typeName = nullptr;
    ScriptingClassPtr klass = nullptr;
};
