#pragma once
// Brenvik.Plugins.ZOLT.ZoltStartupListnerService: the listener of the native
// SDK's start-up messages, on its own game object of that name.
#include "Sdk/Scripts/ZoltSingleton.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltStartupListnerService : public ZoltSingleton<ZoltStartupListnerService>
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltStartupListnerService>& b);
};
} // namespace Brenvik::Plugins::ZOLT
