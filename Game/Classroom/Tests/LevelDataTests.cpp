// The level data as the classroom reads it, in the player on the services
// bundle: the typed readers over a property list with every value kind, the
// path reader, the scene name of a level, the loading scene's reader of the
// level list, the level controller's level list and the preference wrapper.
#include <fstream>
#include <functional>

#include "Game/GameImage.h"
#include "Game/Classroom/GLDMng.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelDownloader.h"
#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;
using Strings = std::vector<std::string>;

Ref<System::String> LText(const char* text) { return System::String::New(text); }

// The body is pasted in unescaped, so it must already be well-formed key and value markup. Going
// through the property list reader, instead of building a dictionary by hand, gives each value the
// kind its tag stands for, which the typed reads below depend on.
Ref<PropertyListDictionary> ParsedDictionary(const std::string& body)
{
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

class LevelDataTest : public ServicesPlayerTest
{
protected:
    // A message counts once however often the fragment occurs in it, since the comparison adds a
    // bool, 0 or 1. The sum covers what has been logged since the log was last cleared.
    size_t Errors(const std::string& fragment) const
    {
        size_t count = 0;
        for (const std::string& message : Messages())
            count += message.find(fragment) != std::string::npos;
        return count;
    }
};

TEST_F(LevelDataTest, TypedReadsGoThroughTheValuesTextForm)
{
    const Ref<PropertyListDictionary> layer = ParsedDictionary(
        "<key>int</key><integer>12</integer><key>intText</key><string>12</string>"
        "<key>halfText</key><string>12.5</string><key>real</key><real>3</real><key>realHalf</key><real>2.5</real>"
        "<key>padded</key><string> -7 </string><key>huge</key><string>99999999999</string>"
        "<key>yes</key><true/><key>yesText</key><string>true</string><key>noText</key><string> FALSE </string>"
        "<key>one</key><string>1</string><key>word</key><string>seven</string><key>empty</key><string></string>");
    struct IntCase { const char* key; int32_t expected; bool logged; };
    // An unreadable value and an absent key both give the default, and only the log tells them
    // apart. The text 12.5 is no whole number and 99999999999 is above the int32 limit of
    // 2147483647, so both give -1 with one logged FormatException, while the absent key gives -1
    // silently. Spaces around a number are accepted, so " -7 " reads as -7.
    const IntCase ints[] = {{"int", 12, false},     {"intText", 12, false}, {"halfText", -1, true}, {"real", 3, false},
                            {"padded", -7, false},  {"huge", -1, true},     {"word", -1, true},    {"empty", -1, true},
                            {"missing", -1, false}};
    for (const IntCase& c : ints)
    {
        ClearLog();
        // The type of the default picks the overload, so the braces keep this the int32 reader.
        // The value -1 is stored under none of the keys, which makes a fallback recognisable.
        EXPECT_EQ(SceneBuilderSc::GetPref(layer, LText(c.key), int32_t{-1}), c.expected) << c.key;
        EXPECT_EQ(Errors("FormatException"), c.logged ? 1u : 0u) << c.key;
    }
    struct FloatCase { const char* key; float expected; bool logged; };
    // The text 12.5 that the integer reader refused is a valid float here. The true value has a
    // text form that is no number, so it falls back to 0.25 with a logged error. The expected
    // numbers are exact in binary, which lets the comparison be exact too.
    const FloatCase floats[] = {{"int", 12.0f, false},    {"real", 3.0f, false},   {"realHalf", 2.5f, false},
                                {"halfText", 12.5f, false}, {"yes", 0.25f, true}, {"missing", 0.25f, false}};
    for (const FloatCase& c : floats)
    {
        ClearLog();
        EXPECT_EQ(SceneBuilderSc::GetPref(layer, LText(c.key), 0.25f), c.expected) << c.key;
        EXPECT_EQ(Errors("FormatException"), c.logged ? 1u : 0u) << c.key;
    }
    struct BoolCase { const char* key; bool defaultValue; bool expected; bool logged; };
    // Where the read succeeds, the default is the opposite of the expected value, so a fallback
    // cannot pass for a success. The texts 1 and 12 do not count as booleans: they hand back the
    // default, false for one and true for the other, and log the error.
    const BoolCase bools[] = {{"yes", false, true, false},    {"yesText", false, true, false}, {"noText", true, false, false},
                              {"one", false, false, true},    {"int", true, true, true},       {"missing", true, true, false}};
    for (const BoolCase& c : bools)
    {
        ClearLog();
        EXPECT_EQ(SceneBuilderSc::GetPref(layer, LText(c.key), c.defaultValue), c.expected) << c.key;
        EXPECT_EQ(Errors("FormatException"), c.logged ? 1u : 0u) << c.key;
    }
    ClearLog();
    // A string read cannot fail on a value of another kind, as it takes the text form: the true
    // tag comes back as True with a capital T. The empty log checked afterwards covers the three
    // reads together.
    EXPECT_EQ(SceneBuilderSc::GetPref(layer, LText("yes"), LText("d"))->ToUTF8(), "True");
    EXPECT_EQ(SceneBuilderSc::GetPref(layer, LText("int"), LText("d"))->ToUTF8(), "12");
    EXPECT_EQ(SceneBuilderSc::GetPref(layer, LText("missing"), LText("d"))->ToUTF8(), "d");
    EXPECT_TRUE(Messages().empty());
    // A null dictionary raises an exception; it is not treated like an absent key, which would
    // have given the default 0.
    EXPECT_ANY_THROW(SceneBuilderSc::GetPref(nullptr, LText("int"), int32_t{0}));
}

TEST_F(LevelDataTest, APathWalksDownTheDictionaries)
{
    const Ref<PropertyListDictionary> root = ParsedDictionary(
        "<key>Defaults</key><dict><key>Global</key><dict><key>PowerUpManagement</key><dict>"
        "<key>powerUpStore</key><dict><key>price</key><integer>5</integer></dict></dict></dict></dict>"
        "<key>name</key><string>x</string>");
    auto path = [](std::initializer_list<const char*> keys) {
        System::ArrayOf<Ref<System::String>> array = System::ArrayOf<Ref<System::String>>::New(keys.size());
        size_t i = 0;
        for (const char* key : keys)
            array[i++] = LText(key);
        return array;
    };
    // An empty path takes no step and returns the very object it was given, hence the comparison
    // of pointers.
    EXPECT_EQ(SceneBuilderSc::PlistTraverse(root, path({})).Get(), root.Get());
    Ref<PropertyListDictionary> store =
        SceneBuilderSc::PlistTraverse(root, path({"Defaults", "Global", "PowerUpManagement", "powerUpStore"}));
    ASSERT_NE(store.Get(), nullptr);
    EXPECT_EQ(SceneBuilderSc::GetPref(store, LText("price"), int32_t{0}), 5);
    // The last key may lead to something that is no dictionary, and the result is then null.
    // Stepping further through such a value throws, and so does a key that is absent, as Local is
    // under Defaults. A caller has to reckon with both outcomes.
    EXPECT_EQ(SceneBuilderSc::PlistTraverse(root, path({"name"})).Get(), nullptr);
    EXPECT_ANY_THROW(SceneBuilderSc::PlistTraverse(root, path({"name", "more"})));
    EXPECT_ANY_THROW(SceneBuilderSc::PlistTraverse(root, path({"Defaults", "Local"})));
}

TEST_F(LevelDataTest, ALevelsSceneIsItsOwnClassTypeOrTheFirstLevelsOrTheDefault)
{
    Ref<GLDMng> manager = GLDMng::Instance();
    // The level list is put straight into the shared manager. level1 has an entry without a class
    // type, level2 has its own type, and level9 is named but has no entry. The ArtClass under
    // Defaults is a decoy: level1 still resolves to TeacherReadingClass.
    manager->_plist = ParsedDictionary(
        "<key>levelNames</key><array><string>level1</string><string>level2</string><string>level9</string></array>"
        "<key>level1</key><dict/><key>level2</key><dict><key>levelClassType</key><string>MathClass</string></dict>"
        "<key>Defaults</key><dict><key>levelClassType</key><string>ArtClass</string></dict>");
    EXPECT_EQ(manager->GetLevelScene(0)->ToUTF8(), "TeacherReadingClass");
    EXPECT_EQ(manager->GetLevelScene(1)->ToUTF8(), "MathClass");
    EXPECT_EQ(manager->GetLevelScene(2)->ToUTF8(), "TeacherReadingClass") << "level9 has no entry: level1's";
    EXPECT_ANY_THROW(manager->GetLevelScene(3));

    // The one name listed has no entry, and there is no level1 entry to fall back on either. The
    // call logs a single message before it throws, and comparing the whole log proves that nothing
    // else was written.
    manager->_plist = ParsedDictionary("<key>levelNames</key><array><string>level2</string></array>");
    ClearLog();
    EXPECT_ANY_THROW(manager->GetLevelScene(0));
    EXPECT_EQ(Messages(), Strings{"SceneBuilder::GetLevelClassType  no levels "});
}

TEST_F(LevelDataTest, TheLevelListRestoresTheCurrentLevelAndResetsOneItCannotName)
{
    const Ref<PropertyListDictionary> root = ParsedDictionary(
        "<key>levelNames</key><array><string>level1</string><string>level2</string><string>level3</string></array>");
    const auto names = DivivUvozev::As<Brenvik::Plugins::ZOLT::PropertyListArray>((*root)[LText("levelNames")]);
    struct ListCase { int32_t stored; bool hasStored; int32_t current; const char* name; int32_t storedAfter; };
    // Three names make 0 to 2 the valid indexes. A stored 1 is kept, while 5 and -3 lie outside
    // and become 0, both in memory and in the preference. With nothing stored the level is 0 as
    // well.
    const ListCase cases[] = {
        {0, false, 0, "level1", 0}, {1, true, 1, "level2", 1}, {5, true, 0, "level1", 0}, {-3, true, 0, "level1", 0}};
    for (const ListCase& c : cases)
    {
        DivivUvozev::PlayerPrefs::DeleteAll();
        if (c.hasStored)
            DivivUvozev::PlayerPrefs::SetInt(LText("currentLevel"), c.stored);
        EXPECT_EQ(GameController::SetLevelManagement(names)->ToUTF8(), c.name) << c.stored;
        EXPECT_EQ(GameController::GetCurrentLevel(), c.current) << c.stored;
        // The default -9 separates a preference that was written as 0 from one that was never
        // written.
        EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(LText("currentLevel"), -9), c.storedAfter) << c.stored;
    }
    // The highest level reached is not limited by the list: 7 survives although there are three
    // names. Once its key is deleted, the next call takes the current level, 2, in its place.
    DivivUvozev::PlayerPrefs::SetInt(LText("currentLevel"), 2);
    DivivUvozev::PlayerPrefs::SetInt(LText("maxReachedLevel"), 7);
    GameController::SetLevelManagement(names);
    EXPECT_EQ(GameController::GetMaxReachedLevel(), 7);
    DivivUvozev::PlayerPrefs::DeleteKey(LText("maxReachedLevel"));
    GameController::SetLevelManagement(names);
    EXPECT_EQ(GameController::GetMaxReachedLevel(), 2) << "defaults to the current level";
}

TEST_F(LevelDataTest, TheLoadingScenesReaderHandsTheListOverOrLogsWhyNot)
{
    struct DownloadCase
    {
        const char* what;
        bool setUp;
        const char* info;  // the streaming-assets level data; none keeps the bundle's
        float progress;
        const char* logged;
    };
    const DownloadCase cases[] = {
        {"the bundle's list", true, nullptr, 1, "Finished reading level file "},
        {"no level-data service", false, nullptr, 0, "No PLIST Loaded, check the GetGLDInfo() method of ZOLTWrapper"},
        {"no levelNames", true, "<key>level1</key><dict/>", 0, "Exception while downloading levels: "},
        {"levelNames not a list", true, "<key>levelNames</key><string>level1</string>", 0,
         "LevelDownloader.LoadNextLevelCoro: No levels in file !!"},
    };
    for (const DownloadCase& c : cases)
    {
        ResetGameStatics();
        DivivUvozev::PlayerPrefs::DeleteAll();
        // The stream is a temporary, so the file is closed and complete before the services start.
        // No case removes the file again, which is why the two cases that rely on the bundle's own
        // data stand first; the last case overwrites what the third one wrote.
        if (c.info)
            std::ofstream(Raw("Info.plist"))
                << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" << c.info << "</dict></plist>";
        if (c.setUp)
            ZOLTWrapper::Instance()->Init();
        // Cleared after the services have started, so that the messages counted below come from
        // the loading scene's reader.
        ClearLog();
        // The reader has done its work by the time AddComponent returns: progress and log are read
        // with no frame in between.
        Ref<LevelDownloader> downloader =
            DivivUvozev::GameObject::New(LText("Loading"))->AddComponent<LevelDownloader>();
        EXPECT_EQ(downloader->Progress(), c.progress) << c.what;
        EXPECT_GE(Errors(c.logged), 1u) << c.what;
        if (c.progress == 1)
        {
            EXPECT_EQ(GameController::GetCurrentLevelName()->ToUTF8(), "level1");
        }
        DivivUvozev::Object::DestroyImmediate(downloader->gameObject());
        if (c.setUp)
            DivivUvozev::Object::DestroyImmediate(ZOLTWrapper::Instance()->gameObject());
    }
}

TEST_F(LevelDataTest, ThePreferenceWrapperPrefersTheLoadedScenesLevelKey)
{
    DivivUvozev::PlayerPrefs::DeleteAll();
    const std::string scene = DivivUvozev::Application::loadedLevelName()->ToUTF8();
    EXPECT_EQ(PlayerPrefsWrapper::GetLevelKey(LText("seen"))->ToUTF8(), "_lvl_" + scene + "_seen");
    PlayerPrefsWrapper::SetInt(LText("seen"), 3);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(LText("seen"), 0), 3) << "the plain key";
    DivivUvozev::PlayerPrefs::SetInt(PlayerPrefsWrapper::GetLevelKey(LText("seen")), 9);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(LText("seen"), 0), 9) << "the level key first";
    // The wrapper cannot tell a level value equal to the caller's default from an absent one. With
    // 0 under the level key and 0 as the default, it goes on to the plain key and returns 3; with
    // 9 there it had stopped at the level key.
    DivivUvozev::PlayerPrefs::SetInt(PlayerPrefsWrapper::GetLevelKey(LText("seen")), 0);
    EXPECT_EQ(PlayerPrefsWrapper::GetInt(LText("seen"), 0), 3) << "a level value equal to the default falls through";
    PlayerPrefsWrapper::SetString(LText("name"), LText("Ann"));
    EXPECT_EQ(PlayerPrefsWrapper::GetString(LText("name"), LText(""))->ToUTF8(), "Ann");
    PlayerPrefsWrapper::SetFloat(LText("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefsWrapper::GetFloat(LText("volume"), 1.0f), 0.5f);
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(PlayerPrefsWrapper::GetLevelKey(LText("volume")), -1), -1)
        << "setters write the plain key only";
}
} // namespace
