#include "Sdk/Scripts/ZoltSingletonStatics.h"

#include <mutex>
#include <vector>

#include "Platform/ScriptRuntime/ClassOf.h"

namespace Brenvik::Plugins::ZOLT::ZoltSingletonStatics
{
namespace
{
struct ZoltDefinitionTag;

struct ZoltResets
{
    std::mutex mutex;
    std::vector<void (*)()> functions;
};

ZoltResets& AllZoltResets()
{
    static ZoltResets* const resets = new ZoltResets;  // singletons read it until the process ends
    return *resets;
}
} // namespace

ScriptRuntime::Class& Definition() { return ScriptRuntime::ClassSlot<ZoltDefinitionTag>(); }

void AddReset(void (*reset)())
{
    ZoltResets& resets = AllZoltResets();
    std::lock_guard<std::mutex> lock(resets.mutex);
    resets.functions.push_back(reset);
}

void ResetAll()
{
    std::vector<void (*)()> functions;
    {
        ZoltResets& resets = AllZoltResets();
        std::lock_guard<std::mutex> lock(resets.mutex);
        functions = resets.functions;
    }
    for (void (*reset)() : functions)
        reset();
}
} // namespace Brenvik::Plugins::ZOLT::ZoltSingletonStatics
