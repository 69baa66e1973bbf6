#include "Game/Kit/ZQUSingletonStatics.h"

#include <mutex>
#include <vector>

#include "Platform/ScriptRuntime/ClassOf.h"

namespace ZQUSingletonStatics
{
namespace
{
struct DefinitionTag;

struct Resets
{
    std::mutex mutex;
    std::vector<void (*)()> functions;
};

Resets& AllResets()
{
    static Resets* const resets = new Resets;  // singletons read it until the process ends
    return *resets;
}
} // namespace

ScriptRuntime::Class& Definition() { return ScriptRuntime::ClassSlot<DefinitionTag>(); }

void AddReset(void (*reset)())
{
    Resets& resets = AllResets();
    std::lock_guard<std::mutex> lock(resets.mutex);
    resets.functions.push_back(reset);
}

void ResetAll()
{
    std::vector<void (*)()> functions;
    {
        Resets& resets = AllResets();
        std::lock_guard<std::mutex> lock(resets.mutex);
        functions = resets.functions;
    }
    for (void (*reset)() : functions)
        reset();
}
} // namespace ZQUSingletonStatics
