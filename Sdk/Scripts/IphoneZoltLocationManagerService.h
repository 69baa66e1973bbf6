#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltLocationManagerService: the locations over
// the native SDK's entries.
#include <span>

#include "Sdk/Scripts/IZoltLocationManagerService.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltLocationManagerService : public System::Object, public IZoltLocationManagerService
{
public:
    // Installs the native location delegate.
    bool Setup() override;
    LocationMgrStatus Show(ZoltLocation location) override;
    // The native answer; LMS_NOT_CONFIGURED when the native entry is missing.
    LocationMgrStatus Show(Ref<System::String> location) override;
    InterfaceRef<IZoltLocationManagerService> GetImplementation() override
    {
        return InterfaceRef<IZoltLocationManagerService>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltLocationManagerService>& b);
};
} // namespace Brenvik::Plugins::ZOLT
