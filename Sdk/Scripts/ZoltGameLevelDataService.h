#pragma once
// Brenvik.Plugins.ZOLT.ZoltGameLevelDataService: the level-data service. It
// reads "<name>.plist" from the streaming assets itself (under the store and
// bundle-version folders, then the version folder, then the top folder),
// parses it once and keeps the root dictionary by name for the whole run.
#include <span>

#include "Sdk/Scripts/IZoltGameLevelData.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltGameLevelDataService : public System::Object, public IZoltGameLevelData
{
public:
    // Raises for a null manager or an unsupported platform.
    explicit ZoltGameLevelDataService(Ref<System::Object> sm) : _sm(std::move(sm)) {}

    bool SetupGameLevelData() override;
    // Cached by name: a parse error reaches the caller and nothing is kept;
    // a root that is not a dictionary is kept as null.
    Ref<PropertyListDictionary> GetData(Ref<System::String> name) override;
    Ref<System::String> GetDataFileContent(Ref<System::String> name) override;
    // The text of the first file found for the name, or null.
    Ref<System::String> GetLocatDataFileContent(Ref<System::String> filename);
    InterfaceRef<IZoltGameLevelData> GetImplementation() override { return InterfaceRef<IZoltGameLevelData>(_impl); }
    void zoltStartedEvent() override;

    // A file's whole text, or a URL's body; null when missing, failed or
    // timed out after ZoltUtils::kUrlReadSeconds (logged).
    static Ref<System::String> readingFileIntoString(Ref<System::String> filePath);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltGameLevelDataService>& b);

    Ref<System::Object> _impl;
    Ref<System::Object> _sm;
    Ref<PropertyListDictionary> _data;

private:
    void Construct();
};
} // namespace Brenvik::Plugins::ZOLT
