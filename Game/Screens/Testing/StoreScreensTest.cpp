/*
 * Builds a bundle with the store screens, readies the booted player for them, and supplies the
 * level data and player record a test wants. The bundle takes two builds, because the managers
 * file that has to be patched is written by the first. After the base fixture's SetUp the script
 * assemblies are named, then the SDK wrapper is initialised, then one frame is stepped. Level data
 * reaches the SDK through the bundle's Info.plist, while the player's record is put straight into
 * the PersistenceManager instance.
 */
#include "Game/Screens/Testing/StoreScreensTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Sdk/Scripts/ZoltGameLevelDataService.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

// With m_MatchWidthOrHeight at 0 the width alone sets the canvas scale: a screen 768 wide gives
// 768 / 1536 = 0.5, whatever its height.
const char* const kStoreTestScene = R"({"objects": [
  {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -10}}},
    {"class": "Camera", "fields": {"orthographic": true, "orthographic size": 5}}]},
  {"class": "GameObject", "name": "EventSystem", "components": [
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
    {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
  {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
    {"class": "RectTransform"},
    {"class": "Canvas", "fields": {"m_RenderMode": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.CanvasScaler", "fields": {
      "m_UiScaleMode": 1, "m_ReferenceResolution": {"x": 1536, "y": 2048}, "m_ScreenMatchMode": 0,
      "m_MatchWidthOrHeight": 0}},
    {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}]}
]})";

void CopyStoreScreens(const std::string& contentFolder)
{
    namespace fs = std::filesystem;
    // These two folders are taken whole. Overwriting lets the copy run again over a content folder
    // that already holds them.
    for (const char* folder : {"Resources/Store", "BuiltinResources"})
    {
        fs::create_directories(contentFolder + "/" + folder);
        fs::copy(std::string(RUVOV_CONTENT_DIR "/") + folder, contentFolder + "/" + folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The store's own prefabs (not the other screens beside them), the art,
    // the store's track and the new power-up's jingle, and the shader names
    // the interface draws with.
    for (const char* file : {"Resources/Prefabs/GUI/Store.json", "Resources/Prefabs/GUI/UpgradesStore.json",
                             "Resources/Prefabs/GUI/StoreTutorialOverlay.json", "Resources/Prefabs/GUI/NewPowerup.json",
                             "Resources/Sounds/Music/store.json", "Sounds/Music/store.wav",
                             "Resources/Sounds/Music/new_powerup.json", "Sounds/Music/new_powerup.wav",
                             "Images/StoreArt.png", "ProjectSettings/ScriptMapper.json"})
    {
        // copy_file makes no folders, so the file's parent has to exist first.
        fs::create_directories(fs::path(contentFolder + "/" + file).parent_path());
        fs::copy_file(std::string(RUVOV_CONTENT_DIR "/") + file, contentFolder + "/" + file,
                      fs::copy_options::overwrite_existing);
    }
}

void AddStoreManagers(const std::string& contentFolder)
{
    std::stringstream read;
    read << std::ifstream(contentFolder + "/ProjectSettings/Managers.json").rdbuf();
    std::string managers = read.str();
    // The search keeps a second call from adding the assembly twice. The 10 is the length of
    // "Game.dll" with its quotes, and the new name goes in ahead of it. The file must already list
    // "Game.dll": otherwise find gives npos and replace throws std::out_of_range.
    if (managers.find("\"DivivUvozev.UI.dll\"") == std::string::npos)
        managers.replace(managers.find("\"Game.dll\""), 10, "\"DivivUvozev.UI.dll\", \"Game.dll\"");
    // Just an empty tag list is filled, again 10 characters long; a list that already has tags
    // stays as it is.
    if (const size_t tags = managers.find("\"tags\": []"); tags != std::string::npos)
        managers.replace(tags, 10, "\"tags\": [\"GameController\"]");
    WriteContentFile(contentFolder, "ProjectSettings/Managers.json", managers);
}

std::string StoreLevelDataPlist(const std::string& powerUpStore, const std::string& topLevel)
{
    // Both arguments go in as raw XML, so each must be well-formed key and value pairs with
    // special characters escaped. The topLevel entries land beside "level1" and "Defaults", while
    // powerUpStore lands four dictionaries down, under Defaults, Global, PowerUpManagement and
    // powerUpStore.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>levelNames</key><array><string>level1</string></array>"
           "<key>level1</key><dict><key>levelTimer</key><real>60</real></dict>" +
           topLevel +
           "<key>Defaults</key><dict><key>Global</key><dict><key>PowerUpManagement</key><dict>"
           "<key>powerUpStore</key><dict>" +
           powerUpStore + "</dict></dict></dict></dict></dict></plist>\n";
}

std::string StorePriceNode(const std::string& node, int32_t start, int32_t unlockLevel)
{
    std::string body = "<key>" + node + "</key><dict><key>level</key><integer>" + std::to_string(unlockLevel) +
                       "</integer>";
    // A start of 100 gives price1 = 100, price2 = 200 and so on to price5 = 500. The product is an
    // int32_t, so start may be at most 429496729 for the fifth price to fit.
    for (int32_t level = 1; level <= 5; ++level)
        body += "<key>price" + std::to_string(level) + "</key><integer>" + std::to_string(start * level) +
                "</integer><key>description" + std::to_string(level) + "</key><string>" + node + " " +
                std::to_string(level) + "</string>";
    return body + "</dict>";
}

bool BuildStoreScreensBundle(const std::string& contentFolder, const std::string& bundleFolder, std::string& output)
{
    CopyStoreScreens(contentFolder);
    WriteContentFile(contentFolder, "Resources/Prefabs/OverLayMsg.json", OverlayPrefab());
    // The first build writes the managers without the interface assembly the
    // scene and the prefabs need; they gain it and the bundle is built again.
    WriteServicesBundle(contentFolder, bundleFolder, kStoreTestScene, output, {{"MapScene", kStoreTestScene}});
    AddStoreManagers(contentFolder);
    return BuildKitBundle(contentFolder, bundleFolder, output);
}

void UseStoreAssemblies()
{
    MonoManager& mono = GetMonoManager();
    // The list is replaced whole, not added to, so an assembly whose scripts a test needs must be
    // named here before AwakeFromLoad runs.
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "DivivUvozev.UI.dll", "Brenvik.Plugins.ZOLT.dll", "Game.dll",
                               "SdkScriptsTests.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
}

void UseStoreLevelData(const std::string& bundleFolder, const std::string& plist)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // service's old data is dropped.
    std::ofstream(bundleFolder + "/Data/Raw/Info.plist") << plist;
    // The level-data service keeps what it parsed: it reads the new file afresh.
    auto* service = dynamic_cast<Brenvik::Plugins::ZOLT::ZoltGameLevelDataService*>(ZOLTWrapper::Instance()->gldService.Get());
    // With no _data there is nothing stale to drop. Otherwise an empty dictionary takes its place,
    // so the reference does not become null.
    if (service && service->_data.Get())
        service->_data = MakeRef<Brenvik::Plugins::ZOLT::PropertyListDictionary>();
}

bool StoreScreensTest::WriteBundle(const std::string& folder)
{
    // The earlier path is kept before the next line replaces it, or it would be lost.
    m_PreviousBundlePath = GetApplicationBundlePath();
    SetApplicationBundlePath(folder);
    std::string output;
    const bool built = BuildStoreScreensBundle(m_Content.Path(), folder, output);
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value;
    // the failure carries the builder's output and the caller still gets false.
    EXPECT_TRUE(built) << output;
    return built;
}

void StoreScreensTest::SetUp()
{
    ServicesPlayerTest::SetUp();
    UseStoreAssemblies();
    ZOLTWrapper::Instance()->Init();
    StepFrames(1);
}

void StoreScreensTest::UseLevelData(const std::string& plist) { UseStoreLevelData(m_Bundle.Path(), plist); }

Ref<UserWrapper> StoreScreensTest::SetPlayer(int32_t coins, int32_t openLevel)
{
    Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    persistence->User = MakeRef<UserWrapper>();
    persistence->User->set_Coins(coins);
    persistence->Levels = MakeRef<PersistenceManager::LevelList>();
    // For an openLevel of 3, levels 1 and 2 are added as finished and level 3 follows with zeros;
    // for 1 the loop adds nothing and level 1 is the open one.
    for (int32_t level = 1; level < openLevel; ++level)
        persistence->Levels->Add(MakeRef<Level>(level, 1, 3, 0));
    persistence->Levels->Add(MakeRef<Level>(openLevel, 0, 0, 0));
    persistence->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
    persistence->ExtraLevels->Add(MakeRef<Level>(101, 0, 0, 0));
    // The caller shares this object with PersistenceManager, so a change made through either is
    // seen by both.
    return persistence->User;
}

size_t StoreScreensTest::MessagesHolding(const std::string& text) const
{
    size_t count = 0;
    // The comparison adds 1 or 0, so a message counts once however often it holds the text; an
    // empty text matches every message.
    for (const std::string& message : Messages())
        count += message.find(text) != std::string::npos;
    return count;
}
