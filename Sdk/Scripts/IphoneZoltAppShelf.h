#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltAppShelf: the shelf over the native SDK's entries.
#include <span>

#include "Sdk/Scripts/IZoltAppShelf.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltAppShelf : public System::Object, public IZoltAppShelf
{
public:
    // Installs the native shelf delegate.
    bool Setup() override;
    // Asks the native side to show only a location that is ready.
    bool Show(Ref<System::String> location) override;
    void Close() override;
    bool IsLocationReady(Ref<System::String> location) override;
    InterfaceRef<IZoltAppShelf> GetImplementation() override
    {
        return InterfaceRef<IZoltAppShelf>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAppShelf>& b);
};
} // namespace Brenvik::Plugins::ZOLT
