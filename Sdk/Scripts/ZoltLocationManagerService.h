#pragma once
// Brenvik.Plugins.ZOLT.ZoltLocationManagerService: the public locations
// facade over the platform's implementation.
#include "Sdk/Scripts/IZoltLocationManagerService.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltLocationManagerService : public System::Object, public IZoltLocationManagerService
{
public:
    // Raises for an unsupported platform.
    explicit ZoltLocationManagerService(Ref<System::Object> sm) : m_Manager(std::move(sm)) {}

    bool Setup() override;
    LocationMgrStatus Show(ZoltLocation location) override;
    // LMS_NOT_CONFIGURED, with an error line, without an implementation.
    LocationMgrStatus Show(Ref<System::String> location) override;
    InterfaceRef<IZoltLocationManagerService> GetImplementation() override
    {
        return InterfaceRef<IZoltLocationManagerService>(_impl);
    }
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltLocationManagerService>& b);

    Ref<System::Object> _impl;

private:
    void Construct();
    Ref<System::Object> m_Manager;  // only read while constructing
};
} // namespace Brenvik::Plugins::ZOLT
