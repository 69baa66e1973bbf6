#pragma once
// The core image: System.Object, the primitive value classes, String, Type,
// Array, Attribute, the exception family, IEnumerator, DateTime,
// Hashtable, "List`1" and "Action`1".
// Initialize registers it, followed by the empty "DivivUvozev.dll" image
// that the script-facing API fills with its own start-up call.

namespace ScriptRuntime
{
inline constexpr const char* kCoreLibraryName = "CoreLibrary.dll";
inline constexpr const char* kEngineLibraryName = "DivivUvozev.dll";

void RegisterCoreImage();
} // namespace ScriptRuntime
