#pragma once
// What every closed ZQUSingleton<T> shares: its open script class and the
// list of the static sets made so far, which the game image's reset clears.
namespace ScriptRuntime { struct Class; }

namespace ZQUSingletonStatics
{
// The open class "ZQUSingleton`1" of the game's image.
ScriptRuntime::Class& Definition();
// Called once per T, when its statics are first set up.
void AddReset(void (*reset)());
// Every T back to its first state: no instance, not refusing.
void ResetAll();
} // namespace ZQUSingletonStatics
