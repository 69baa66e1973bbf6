#include "Sdk/Scripts/ZoltGameLevelDataService.h"

#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltGameLevelData.h"
#include "Sdk/Scripts/RuvovEditorZoltGameLevelData.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"
#include "Sdk/Scripts/ZoltUtils.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltGameLevelDataService::Construct()
{
    _data = MakeRef<PropertyListDictionary>();
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for ZoltGameLevelDataService.");
    Ref<System::Object> platformManager = InterfaceRef<IZoltServiceManager>(_sm)->GetImplementation().Object();
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltGameLevelData>(platformManager);
    else
        _impl = MakeRef<IphoneZoltGameLevelData>();
}

bool ZoltGameLevelDataService::SetupGameLevelData() { return GetImplementation()->SetupGameLevelData(); }

void ZoltGameLevelDataService::zoltStartedEvent() { GetImplementation()->zoltStartedEvent(); }

Ref<PropertyListDictionary> ZoltGameLevelDataService::GetData(Ref<System::String> name)
{
    // The cache holds parsed roots only, each a dictionary or null.
    Ref<System::Object> cached;
    if (_data->TryGetValue(name, cached))
        return Ref<PropertyListDictionary>(static_cast<PropertyListDictionary*>(cached.Get()));
    Ref<System::String> text = GetDataFileContent(name);
    if (text.Get() == nullptr)
        return nullptr;
    Ref<PropertyListDictionary> root = DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(text));
    _data->Add(name, root);
    return root;
}

Ref<System::String> ZoltGameLevelDataService::GetDataFileContent(Ref<System::String> name)
{
    return GetLocatDataFileContent(name);
}

Ref<System::String> ZoltGameLevelDataService::GetLocatDataFileContent(Ref<System::String> filename)
{
    Ref<System::String> versionText = ZoltUtils::bundleVersion();
    const std::string file = filename->ToUTF8() + ".plist";
    const std::string store = ScriptRuntime::ToUTF8(InterfaceRef<IZoltServiceManager>(_sm)->GetStore().Get());
    std::vector<std::string> candidates;
    if (versionText.Get())
    {
        const std::string version = versionText->ToUTF8();
        candidates.push_back(store + "/" + version + "/" + file);
        candidates.push_back(version + "/" + file);
    }
    else
    {
        // Without a native bundle version there are no version folders to look in.
        DivivUvozev::Debug::LogWarning(
            System::String::New("ZoltGameLevelData: no bundle version, reading the top folder only"));
    }
    candidates.push_back(file);
    for (const std::string& candidate : candidates)
    {
        Ref<System::String> path = StreamingAssetsPathOf(candidate);
        DivivUvozev::Debug::Log(System::String::New("trying to read " + path->ToUTF8()));
        if (Ref<System::String> text = readingFileIntoString(path))
            return text;
    }
    return nullptr;
}

Ref<System::String> ZoltGameLevelDataService::readingFileIntoString(Ref<System::String> filePath)
{
    try
    {
        const std::string path = filePath->ToUTF8();
        if (!IsUrlPath(path))
            return System::IO::File::Exists(filePath) ? System::IO::File::ReadAllText(filePath) : nullptr;
        bool timedOut = false;
        Ref<System::String> error;
        Ref<System::String> text = DownloadTextBlocking(path, timedOut, error, nullptr);
        if (timedOut)
            DivivUvozev::Debug::LogWarning(System::String::New("Timout reading GLD file " + path));
        else if (text.Get() == nullptr)
            DivivUvozev::Debug::Log(System::String::New("ZoltGameLevelData::readingFileIntoString Error reading " +
                                                        path + ":" + ScriptRuntime::ToUTF8(error.Get())));
        return text;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
        return nullptr;
    }
}

void ZoltGameLevelDataService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltGameLevelDataService>& b)
{
    using S = ZoltGameLevelDataService;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltGameLevelDataService")
        .Implements<IZoltGameLevelData>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&S::Construct>()
        .Field("_impl", &S::_impl, kept)
        .Field("_sm", &S::_sm, kept)
        .Field("_data", &S::_data, kept)
        .Method<&S::SetupGameLevelData>("SetupGameLevelData")
        .Method<&S::GetData>("GetData")
        .Method<&S::GetDataFileContent>("GetDataFileContent")
        .Method<&S::GetLocatDataFileContent>("GetLocatDataFileContent")
        .Method<&S::zoltStartedEvent>("zoltStartedEvent")
        .Method<&S::readingFileIntoString>("readingFileIntoString");
}
} // namespace Brenvik::Plugins::ZOLT
