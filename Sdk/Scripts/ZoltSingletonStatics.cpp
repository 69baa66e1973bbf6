/*
 * Keeps one process-wide list of reset callbacks, created by whichever of AddReset and ResetAll
 * runs first, beside a class slot picked by a tag type that needs no definition.
 */
#include "Sdk/Scripts/ZoltSingletonStatics.h"

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptAPI/Core/StaticsResetList.h"

namespace Brenvik::Plugins::ZOLT::ZoltSingletonStatics
{
namespace
{
struct ZoltDefinitionTag;

DivivUvozev::StaticsResetList& Resets()
{
    static auto* const resets = new DivivUvozev::StaticsResetList;  // singletons read it until the process ends
    return *resets;
}
} // namespace

ScriptRuntime::Class& Definition() { return ScriptRuntime::ClassSlot<ZoltDefinitionTag>(); }

void AddReset(void (*reset)()) { Resets().Add(reset); }

void ResetAll() { Resets().Run(); }
} // namespace Brenvik::Plugins::ZOLT::ZoltSingletonStatics
