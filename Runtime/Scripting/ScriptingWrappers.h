#pragma once
// Engine-object wrappers: a script object of the engine's Object class or a
// subclass, carrying right after the object header the native instance ID
// (signed 32 bits) and then the cached native object pointer.
#include <cstddef>
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Scripting/ScriptingTypes.h"

inline constexpr std::size_t kWrapperInstanceIDOffset = ScriptRuntime::kObjectHeaderSize;
inline constexpr std::size_t kWrapperCachedPtrOffset = ScriptRuntime::kObjectHeaderSize + sizeof(void*);

int ScriptingWrapperGetInstanceID(ScriptingObjectPtr wrapper);  // 0 for null
void ScriptingWrapperSetInstanceID(ScriptingObjectPtr wrapper, int instanceID);
void* ScriptingWrapperGetCachedPtr(ScriptingObjectPtr wrapper);  // null for null
void ScriptingWrapperSetCachedPtr(ScriptingObjectPtr wrapper, void* nativeObject);

// A new object of the script class registered for the class ID or, failing
// that, for its nearest base class; null when none up to class ID 0 has one.
ScriptingObjectRef CreateScriptingWrapperForClassID(int classID);
// Always null: an engine property with no object of that class to return.
ScriptingObjectPtr ScriptingNullForClass(ScriptingClassPtr klass);
