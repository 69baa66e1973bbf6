#pragma once
// The engine's names for the script runtime's references. Borrowed
// references are plain pointers; anything a function newly makes comes back
// as a counted reference (…Ref), which the caller keeps or drops.
#include <cstdint>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Exception.h"

namespace System { class Type; }

namespace ScriptRuntime
{
struct Class;
struct Method;
struct Field;
struct Type;
struct Image;
struct Domain;
struct RuntimeThread;
} // namespace ScriptRuntime

using ScriptingObjectPtr = System::Object*;
using ScriptingStringPtr = System::String*;
using ScriptingArrayPtr = System::Array*;
using ScriptingExceptionPtr = System::Exception*;
using ScriptingSystemTypeObjectPtr = System::Type*;
using ScriptingClassPtr = ScriptRuntime::Class*;
using ScriptingMethodPtr = const ScriptRuntime::Method*;
using ScriptingFieldPtr = const ScriptRuntime::Field*;
using ScriptingTypePtr = const ScriptRuntime::Type*;
using ScriptingImagePtr = ScriptRuntime::Image*;
using ScriptingDomainPtr = ScriptRuntime::Domain*;
using ScriptingThreadPtr = ScriptRuntime::RuntimeThread*;
using ScriptingGCHandle = uint32_t;

using ScriptingObjectRef = Ref<System::Object>;
using ScriptingStringRef = Ref<System::String>;
using ScriptingArrayRef = Ref<System::Array>;
using ScriptingExceptionRef = Ref<System::Exception>;  // the exception slot of invocations
