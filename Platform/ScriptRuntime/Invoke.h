#pragma once
// Invocation boundaries. Each clears the caller's exception slot, runs script
// code under a shadow-stack frame and catches whatever it raises into the
// slot (C++ exceptions other than script ones become System.Exception), so
// nothing propagates into engine code; the result is then null.
#include "Platform/ScriptRuntime/Exception.h"

namespace ScriptRuntime
{
// args: one pointer per parameter (see Method.h). exception may be null.
Ref<System::Object> Invoke(const Method* method, void* target, void** args, Ref<System::Exception>* exception);
// The same boundary around a native call whose result needs no boxing:
// body(context) runs under method's frame; what it raises lands in the slot.
void InvokeNative(const Method* method, Ref<System::Exception>* exception, void (*body)(void* context), void* context);
// args are script objects, converted to the parameter types: boxes are
// unboxed (numbers widened), null gives a value's default, a mismatch or a
// wrong count raises ArgumentException into the slot.
Ref<System::Object> InvokeConverting(const Method* method, void* target, System::Object* const* args, int count,
                                     Ref<System::Exception>* exception);
// Runs the script constructors of the object's class chain.
void RunDefaultConstructor(System::Object* object, Ref<System::Exception>* exception);
// The implementation of the method for the object's class: the nearest
// method of the same name and parameters from the object's class upward.
const Method* GetVirtualMethod(System::Object* object, const Method* method);
} // namespace ScriptRuntime
