#pragma once
// GC handles: numbered strong references (0 is no handle). Objects never
// move, so a pinned handle is a strong one.
#include <cstdint>

namespace System { class Object; }

namespace ScriptRuntime
{
uint32_t NewGCHandle(System::Object* object, bool pinned);
// Null for a freed or unknown handle.
System::Object* GetGCHandleTarget(uint32_t handle);
// Unknown or already freed handles are ignored.
void FreeGCHandle(uint32_t handle);
} // namespace ScriptRuntime
