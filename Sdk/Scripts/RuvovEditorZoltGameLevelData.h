#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltGameLevelData: the level data in the
// editor. It takes the store and the content host from the configuration
// and has no content of its own: every name answers null.
#include "Sdk/Scripts/IZoltGameLevelData.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltGameLevelData : public System::Object, public IZoltGameLevelData
{
public:
    // The development content host unless the configuration names another.
    static constexpr const char* kDefaultDomain = "http://127.0.0.1";

    // zoltServiceManager: the platform service manager.
    explicit RuvovEditorZoltGameLevelData(Ref<System::Object> zoltServiceManager)
        : _zoltServiceManager(std::move(zoltServiceManager))
    {
    }

    // False when the configuration is not a JSON object.
    bool SetupGameLevelData() override;
    Ref<PropertyListDictionary> GetData(Ref<System::String>) override { return nullptr; }
    Ref<System::String> GetDataFileContent(Ref<System::String>) override { return nullptr; }
    InterfaceRef<IZoltGameLevelData> GetImplementation() override
    {
        return InterfaceRef<IZoltGameLevelData>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltGameLevelData>& b);

    Ref<System::Object> _zoltServiceManager;
    Ref<System::String> _domain = System::String::New(kDefaultDomain);
    Ref<System::String> _store = System::String::New("google");
};
} // namespace Brenvik::Plugins::ZOLT
