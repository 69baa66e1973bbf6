#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltLocationManagerService: the locations
// in the editor: every show opens the location debug panel.
#include "Sdk/Scripts/IZoltLocationManagerService.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltLocationManagerService : public System::Object, public IZoltLocationManagerService
{
public:
    bool Setup() override { return true; }
    LocationMgrStatus Show(ZoltLocation location) override;
    LocationMgrStatus Show(Ref<System::String> location) override;
    InterfaceRef<IZoltLocationManagerService> GetImplementation() override
    {
        return InterfaceRef<IZoltLocationManagerService>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltLocationManagerService>& b);
};
} // namespace Brenvik::Plugins::ZOLT
