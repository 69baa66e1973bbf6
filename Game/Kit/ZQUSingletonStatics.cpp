/*
 * Owns the reset list and the open class slot that the singleton templates share, so that one
 * ResetAll reaches each set of statics registered through AddReset.
 */
#include "Game/Kit/ZQUSingletonStatics.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptAPI/Core/StaticsResetList.h"

namespace ZQUSingletonStatics
{
namespace
{
// Declared but not defined: only its type is needed, to pick out a slot.
struct DefinitionTag;

DivivUvozev::StaticsResetList& Resets()
{
    static auto* const resets = new DivivUvozev::StaticsResetList;  // singletons read it until the process ends
    return *resets;
}
} // namespace

ScriptRuntime::Class& Definition() { return ScriptRuntime::ClassSlot<DefinitionTag>(); }

void AddReset(void (*reset)()) { Resets().Add(reset); }

void ResetAll() { Resets().Run(); }
} // namespace ZQUSingletonStatics
