#include "Sdk/Scripts/ZoltStartupListnerService.h"

#include "Platform/ScriptRuntime/Registration.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltStartupListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltStartupListnerService>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "ZoltStartupListnerService").Base<ZoltSingleton<ZoltStartupListnerService>>();
}
} // namespace Brenvik::Plugins::ZOLT
