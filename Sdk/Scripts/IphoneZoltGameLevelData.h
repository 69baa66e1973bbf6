#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltGameLevelData: the level data as the native
// SDK holds it, for callers that go to the implementation directly.
#include <span>

#include "Sdk/Scripts/IZoltGameLevelData.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltGameLevelData : public System::Object, public IZoltGameLevelData
{
public:
    bool SetupGameLevelData() override;
    // The native text parsed; null without text or when the root is not a dictionary.
    Ref<PropertyListDictionary> GetData(Ref<System::String> name) override;
    Ref<System::String> GetDataFileContent(Ref<System::String> file) override;
    InterfaceRef<IZoltGameLevelData> GetImplementation() override
    {
        return InterfaceRef<IZoltGameLevelData>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltGameLevelData>& b);
};
} // namespace Brenvik::Plugins::ZOLT
