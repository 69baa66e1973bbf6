#pragma once
// What every closed ZoltSingleton<T> shares: its open script class and the
// list of the static sets made so far (each T's, and those of images built on
// the SDK's, such as its examples), which the SDK image's reset clears.
namespace ScriptRuntime { struct Class; }

namespace Brenvik::Plugins::ZOLT::ZoltSingletonStatics
{
// The open class "ZoltSingleton`1" of the SDK's image.
ScriptRuntime::Class& Definition();
// Called once per static set, when it is first set up.
void AddReset(void (*reset)());
// Every T back to its first state: no instance, not quitting.
void ResetAll();
} // namespace Brenvik::Plugins::ZOLT::ZoltSingletonStatics
