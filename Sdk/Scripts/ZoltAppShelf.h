#pragma once
// Brenvik.Plugins.ZOLT.ZoltAppShelf: the public cross-promotion shelf facade
// over the platform's implementation.
#include "Sdk/Scripts/IZoltAppShelf.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltAppShelf : public System::Object, public IZoltAppShelf
{
public:
    // Raises for an unsupported platform.
    explicit ZoltAppShelf(Ref<System::Object> sm) : m_Manager(std::move(sm)) {}

    bool Setup() override;
    // Without an implementation: an error line and false (Close only logs).
    bool Show(Ref<System::String> location) override;
    void Close() override;
    bool IsLocationReady(Ref<System::String> location) override;
    InterfaceRef<IZoltAppShelf> GetImplementation() override { return InterfaceRef<IZoltAppShelf>(_impl); }
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppShelf>& b);

    Ref<System::Object> _impl;

private:
    void Construct();
    Ref<System::Object> m_Manager;  // only read while constructing
};
} // namespace Brenvik::Plugins::ZOLT
