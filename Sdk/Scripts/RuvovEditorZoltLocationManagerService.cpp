#include "Sdk/Scripts/RuvovEditorZoltLocationManagerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltLocationDebugButtons.h"

namespace Brenvik::Plugins::ZOLT
{
LocationMgrStatus RuvovEditorZoltLocationManagerService::Show(ZoltLocation location)
{
    return Show(System::String::New(ZoltLocationName(location)));
}

LocationMgrStatus RuvovEditorZoltLocationManagerService::Show(Ref<System::String> location)
{
    ZoltLocationDebugButtons::InstanceOrRaise()->Show(location);
    return LocationMgrStatus::LMS_READY;
}

void RuvovEditorZoltLocationManagerService::DescribeScriptClass(
    ScriptRuntime::ClassBuilder<RuvovEditorZoltLocationManagerService>& b)
{
    using F = RuvovEditorZoltLocationManagerService;
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltLocationManagerService")
        .Implements<IZoltLocationManagerService>()
        .Implements<IZoltService>()
        .Method<&F::Setup>("Setup")
        .Method<static_cast<LocationMgrStatus (F::*)(ZoltLocation)>(&F::Show)>("Show")
        .Method<static_cast<LocationMgrStatus (F::*)(Ref<System::String>)>(&F::Show)>("Show");
}
} // namespace Brenvik::Plugins::ZOLT
