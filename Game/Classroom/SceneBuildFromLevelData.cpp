// SceneBuilderSc: waking up and building the level from the layers of the
// level data, the delegated sections, the teacher, the principal, the game
// mode, the hero's keys and the progress bars.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PrincipalAnimator.h"
#include "Game/Classroom/PrincipalDoorKeeper.h"
#include "Game/Classroom/PrincipalHandler.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Quaternion.h"

namespace
{
using DivivUvozev::Debug;
using DivivUvozev::GameObject;
using BuildDictionary = SceneBuilderSc::Dictionary;
using LevelNameList = System::Collections::Generic::List<Ref<System::Object>>;

Ref<System::String> BuildText(const std::string& text) { return System::String::New(text); }

void BuildLog(const std::string& text) { Debug::Log(BuildText(text)); }

// The sections the delegation passes over: the builder reads them itself.
bool IsBuilderSection(const std::string& key)
{
    // A section that this class reads but that is absent from this list would also be delegated,
    // and an object of that name would be created if the scene had none.
    static constexpr const char* kOwnSections[] = {
        "Mates",          "Teacher",   "Principal",      "Player",          "Tables",
        "oneTouchMate",   "levelTimer", "TeacherView",   "ProgressBar",     "levelClassType",
        "feedback",       "videoRecording", "unlockedPowerup", "unlockedPowerUpDesc", "GameMode",
        "Coins"};
    for (const char* own : kOwnSections)
        if (key == own)
            return true;
    return false;
}

// The object tagged so; a key that is no tag is logged and counts as none.
Ref<GameObject> FindTaggedOrLog(const Ref<System::String>& tag)
{
    // Section keys may be plain object names. Catching the error here lets the caller go on to
    // search by name instead of ending the build.
    try
    {
        return GameObject::FindWithTag(tag);
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        Debug::LogException(raised.GetException());
        return nullptr;
    }
}

// The level's dictionary under its name, else under "level1"; none without either.
Ref<BuildDictionary> LevelEntry(const Ref<BuildDictionary>& plist, const Ref<System::String>& name)
{
    Ref<System::Object> level;
    // Only a null or absent name falls back to "level1". An entry that exists but is not a
    // dictionary gives null from the cast below.
    if (name == nullptr || !plist->TryGetValue(name, level))
        plist->TryGetValue(BuildText("level1"), level);
    return DivivUvozev::As<BuildDictionary>(level);
}

// The whole text as a decimal integer; a format error otherwise.
int32_t ParseDecimalKey(const Ref<System::String>& key)
{
    const std::string text = KitText::Of(key);
    // strtoll sets errno on overflow but never clears it, so an old error would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The empty text needs its own test, because strtoll stops at its terminator and returns 0
    // without an error. "12" gives 12, "12a" stops at the letter and raises, and "3000000000" fits
    // a long long but not an int32_t, so it raises too.
    if (text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
        ScriptRuntime::Raise<System::FormatException>("Input string was not in a correct format.");
    return static_cast<int32_t>(value);
}

bool GameModeNamed(const std::string& text, GameController::GameModes& mode)
{
    // The position in this list is the enum value, so the order must match GameModes: "Anger" is 1
    // and "Angel" is 4. An unknown text leaves mode untouched.
    static constexpr const char* kModes[] = {"Normal", "Anger", "Chair", "First", "Angel"};
    for (size_t i = 0; i < std::size(kModes); ++i)
        if (text == kModes[i])
        {
            mode = static_cast<GameController::GameModes>(i);
            return true;
        }
    return false;
}
} // namespace

int32_t SceneBuilderSc::DecimalKey(const String& key) { return ParseDecimalKey(key); }

void SceneBuilderSc::EnsureSlots()
{
    // Each array is made only when it is missing, so Awake, a build and a rebuild can all call
    // this without losing the objects already held.
    if (_tables.IsNull())
        _tables = System::ArrayOf<Ref<GameObject>>::New(kTableSlots);
    if (_mates.IsNull())
        _mates = System::ArrayOf<Ref<GameObject>>::New(kTableSlots);
    if (_levelParamsHirarchy.IsNull())
        _levelParamsHirarchy = System::ArrayOf<Ref<Dictionary>>::New(kLayerSlots);
}

std::vector<Ref<SceneBuilderSc::Dictionary>> SceneBuilderSc::FilledLayers() const
{
    std::vector<Ref<Dictionary>> layers;
    // Slot order is kept, from the general defaults to the level itself. The readers depend on it,
    // because the last layer read has the final word.
    for (const Ref<Dictionary>& layer : _levelParamsHirarchy)
        if (layer != nullptr)
            layers.push_back(layer);
    return layers;
}

Ref<SceneBuilderSc::Dictionary> SceneBuilderSc::Section(const Ref<Dictionary>& layer, const char* key)
{
    if (layer == nullptr)
        return nullptr;
    // An absent key leaves value null and a value of another type fails the cast, so callers have
    // only null to test for.
    Ref<System::Object> value;
    layer->TryGetValue(BuildText(key), value);
    return DivivUvozev::As<Dictionary>(value);
}

void SceneBuilderSc::Awake()
{
    BuildLog("Persistent data path " + KitText::Of(DivivUvozev::Application::persistentDataPath()));
    BuildLog("Application data path " + KitText::Of(DivivUvozev::Application::dataPath()));
    // These limits are static and outlive a scene. Setting them before a layer is read starts
    // every level from the same rests: 1 to 2, 2 to 4, 4 to 8 and 8 to 15.
    GameController::lookingAMinTime = 1, GameController::lookingAMaxTime = 2;
    GameController::lookingBMinTime = 2, GameController::lookingBMaxTime = 4;
    GameController::lookingCMinTime = 4, GameController::lookingCMaxTime = 8;
    GameController::lookingDMinTime = 8, GameController::lookingDMaxTime = 15;
    // Fetched first, since SceneBuildAwake reads its debug flag and the build hands it every
    // layer.
    _gameController = GameObject::FindWithTag(BuildText("GameController"))->GetComponent<GameController>();
    EnsureSlots();
    SceneBuildAwake();
}

void SceneBuilderSc::SceneBuildAwake()
{
    const std::string name = KitText::Of(gameObject()->name());
    BuildLog(name + " Loading file gld !!");
    Ref<Dictionary> plist = ZOLTWrapper::GetGLDInfo();
    // Asking for the other scene does not leave this method. The steps below still run on the
    // short data, and GetLevelClassType raises if it holds no usable level.
    if (plist->Count() < 2)
    {
        BuildLog(name + " File gld is empty loading first scene!!");
        DivivUvozev::Application::LoadLevel(BuildText("FirstLoadingScene"));
    }
    Ref<System::Object> names;
    plist->TryGetValue(BuildText("levelNames"), names);
    Ref<LevelNameList> levelNames = DivivUvozev::As<LevelNameList>(names);
    if (levelNames == nullptr)
    {
        BuildLog(name + " levelNames null !!");
        levelNames = MakeRef<LevelNameList>();
        levelNames->Add(BuildText("level1"));
    }
    const Ref<System::String> current = GameController::SetLevelManagement(levelNames);
    // In debug mode the levelName already set on this object is kept, so a chosen level can be
    // built whatever the level management returns.
    if (!_gameController->debug)
        levelName = current;
    // Needed before the build as well as for the scene check: it is also the key of the class
    // layer under "Defaults".
    _levelClassType = GetLevelClassType(plist, levelName);
    // The class type doubles as a scene name. Outside debug mode a different scene is loaded when
    // the open one does not match; debug mode builds in whatever scene is open.
    if (!_gameController->debug &&
        KitText::Of(DivivUvozev::Application::loadedLevelName()) != KitText::Of(_levelClassType))
        DivivUvozev::Application::LoadLevel(_levelClassType);
    BuildLevelFromPlist(plist, levelName);
}

Ref<System::String> SceneBuilderSc::GetLevelClassType(Ref<Dictionary> plist, String name)
{
    Ref<Dictionary> level = LevelEntry(plist, name);
    if (level == nullptr)
    {
        BuildLog("SceneBuilder::GetLevelClassType  no levels ");
        DivivUvozev::Application::Quit();
        // Quit only requests the end of the application and returns, so the raise is what keeps a
        // null level from being read below.
        ScriptRuntime::Raise<System::InvalidOperationException>("The level data has neither the level nor \"level1\".");
    }
    // Only the level's own entry is asked. The class defaults could not supply this value, because
    // they are found by means of it.
    return GetPref(level, BuildText("levelClassType"), BuildText("TeacherReadingClass"));
}

void SceneBuilderSc::BuildLevelFromPlist(Ref<Dictionary> plist, String name)
{
    EnsureSlots();
    BuildLog(KitText::Of(gameObject()->name()) + " " + (name == nullptr ? std::string() : KitText::Of(name)));
    Ref<Dictionary> level = LevelEntry(plist, name);
    // A new array drops the layers of an earlier build, so a default absent from the new data
    // cannot linger in its slot.
    _levelParamsHirarchy = System::ArrayOf<Ref<Dictionary>>::New(kLayerSlots);
    if (Ref<Dictionary> defaults = Section(plist, "Defaults"); defaults != nullptr)
    {
        // Slot 0 holds the defaults for all levels, slot 1 those of the class type and slot 2 the
        // level. A mode given in slots 0 and 2, for example, ends up as the level's.
        _levelParamsHirarchy[0] = Section(defaults, "Global");
        if (_levelClassType != nullptr)
            _levelParamsHirarchy[1] = Section(defaults, KitText::Of(_levelClassType).c_str());
    }
    _levelParamsHirarchy[2] = level;
    const std::vector<Ref<Dictionary>> layers = FilledLayers();
    // Each step goes through all its layers before the next step starts, so the game controller
    // has the level's final values before any other object is updated.
    for (const Ref<Dictionary>& layer : layers)
        _gameController->UpdateFromXml(layer);
    for (const Ref<Dictionary>& layer : layers)
        ReadDelegatedGameObjectsFromXml(layer);
    ReadTeacherToScene();
    // The principal is read only in scenes that have a door keeper assigned.
    if (principalDoorKeeper != nullptr)
        ReadPrincipalToScene();
    ReadGameModeToScene();
    for (const Ref<Dictionary>& layer : layers)
        ReadPListTablesToScene(layer);
    for (const Ref<Dictionary>& layer : layers)
        ReadPListPlayerToScene(layer);
    for (const Ref<Dictionary>& layer : layers)
        ReadPListProgressBarToScene(layer);
}

void SceneBuilderSc::RebuildLevel()
{
    EnsureSlots();
    // Uses the layers kept from the last build and reads only their tables again; the teacher, the
    // game mode, the player and the bars stay as they are. Before a first build there are no
    // layers and nothing happens.
    for (const Ref<Dictionary>& layer : FilledLayers())
        ReadPListTablesToScene(layer);
}

void SceneBuilderSc::OnMouseDown() { DivivUvozev::Application::LoadLevel(BuildText("FirstLoadingScene")); }

Ref<GameObject> SceneBuilderSc::GetTableGameObject(int32_t tableNumber)
{
    // The number is the slot itself, starting at 0, with nothing subtracted. A number out of range
    // and an empty slot both give null.
    if (tableNumber < 0 || tableNumber >= kTableSlots || _tables.IsNull())
        return nullptr;
    return _tables[static_cast<size_t>(tableNumber)];
}

Ref<Mate> SceneBuilderSc::GetFirstMate()
{
    // The first filled slot decides. If its object carries no Mate, the result is null and later
    // slots are not tried.
    for (const Ref<GameObject>& mate : _mates)
        if (mate != nullptr)
            return mate->GetComponent<Mate>();
    return nullptr;
}

void SceneBuilderSc::ReadDelegatedGameObjectsFromXml(Ref<Dictionary> layer)
{
    for (const auto& [key, value] : *layer)
    {
        const std::string keyText = KitText::Of(key);
        if (IsBuilderSection(keyText))
            continue;
        // The tag is tried before the name. A tagged object takes its script name from its own
        // name and not from the key: an object "Clock" is expected to carry "ClockSc". Without
        // that script the section is dropped, as nothing is added to tagged objects.
        if (Ref<GameObject> tagged = FindTaggedOrLog(key); tagged != nullptr)
        {
            if (Ref<DivivUvozev::Component> script = tagged->GetComponent(BuildText(KitText::Of(tagged->name()) + "Sc"));
                script != nullptr)
                script->SendMessage(BuildText("UpdateFromXml"), value);
            continue;
        }
        // Untagged sections can create what they describe: a key "Clock" with no such object makes
        // one, then adds "ClockSc" to it. A second layer with the same key finds that object and
        // updates it.
        Ref<GameObject> named = GameObject::Find(key);
        if (named == nullptr)
            named = GameObject::New(key);
        const Ref<System::String> scriptName = BuildText(KitText::Of(named->name()) + "Sc");
        Ref<DivivUvozev::Component> script = named->GetComponent(scriptName);
        if (script == nullptr)
            script = named->AddComponent(scriptName);
        // The method is looked up by its text name, so renaming UpdateFromXml in a receiver breaks
        // the link without a compile error.
        if (script != nullptr)
            script->SendMessage(BuildText("UpdateFromXml"), value);
        else
            BuildLog("No script with name " + KitText::Of(scriptName));
    }
}

void SceneBuilderSc::ReadTeacherToScene()
{
    Ref<Dictionary> teacherLayer;
    // The last layer with a non-empty teacherName wins, so the level overrides the class, and the
    // class the global defaults.
    for (const Ref<Dictionary>& layer : FilledLayers())
        if (Ref<Dictionary> section = Section(layer, "Teacher"); section != nullptr)
            if (Ref<System::String> teacherName = GetPref(section, BuildText("teacherName"), String());
                teacherName != nullptr && teacherName->Length() > 0)
                teacherLayer = layer;
    Ref<GameObject> teacher = ReadPListTeacherToScene(teacherLayer);
    if (teacher == nullptr)
        return;
    Ref<TeacherViewSc> beam = teacher->GetComponentInChildren<TeacherViewSc>();
    // One layer chose the teacher, but the Teacher sections of all layers are applied, so defaults
    // without a teacherName still count.
    for (const Ref<Dictionary>& layer : FilledLayers())
    {
        if (Ref<Dictionary> section = Section(layer, "Teacher"); section != nullptr)
            teacher->GetComponent<Teacher>()->UpdateFromXml(section);
        ReadPListTeacherViewToScene(layer, beam);
    }
}

Ref<GameObject> SceneBuilderSc::ReadPListTeacherToScene(Ref<Dictionary> layer)
{
    // At least one layer has to name a teacher. Otherwise the build ends here, before the
    // principal, the mode, the tables, the player and the bars are read.
    if (layer == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<Dictionary> section = Section(layer, "Teacher");
    if (section == nullptr)
        return nullptr;
    Ref<System::String> teacherName = GetPref(section, BuildText("teacherName"), BuildText(""));
    if (teacherName->Length() == 0)
        return nullptr;
    // teacherName is also the prefab's name, so it must match a resource under Prefabs/Teachers
    // exactly.
    Ref<DivivUvozev::Object> prefab = DivivUvozev::Resources::Load(BuildText("Prefabs/Teachers/" + KitText::Of(teacherName)));
    Ref<GameObject> teacher = DivivUvozev::As<GameObject>(
        DivivUvozev::Object::Instantiate(prefab, teacherPosition, DivivUvozev::Quaternion::identity()));
    // An instantiated object gets a suffix added to the prefab's name. The plain name is put back
    // because other code compares it, as ReadingTeacherSc::TeacherShouldLook does with "Teacher".
    teacher->set_name(teacherName);
    return teacher;
}

void SceneBuilderSc::ReadPListTeacherViewToScene(Ref<Dictionary> layer, Ref<TeacherViewSc> view)
{
    Ref<Dictionary> section = Section(layer, "TeacherView");
    if (section == nullptr)
        return;
    // A teacher or principal without a beam is no error: the section is logged and skipped, and
    // the build goes on.
    if (view != nullptr)
        view->UpdateFromXml(section);
    else
        BuildLog("Error Reading teacher view parameters, no teacher view script");
}

void SceneBuilderSc::ReadPrincipalToScene()
{
    Ref<Dictionary> principalLayer;
    // One layer with activePrincipal true is enough to bring him in; a later layer with false does
    // not clear the choice.
    for (const Ref<Dictionary>& layer : FilledLayers())
        if (Ref<Dictionary> section = Section(layer, "Principal");
            section != nullptr && GetPref(section, BuildText("activePrincipal"), false))
            principalLayer = layer;
    // With no active layer this gives null and the level simply has no principal, unlike the
    // teacher, who is required.
    Ref<GameObject> principal = ReadPListPrincipalToScene(principalLayer);
    if (principal == nullptr)
        return;
    Ref<TeacherViewSc> beam = principal->GetComponentInChildren<TeacherViewSc>();
    for (const Ref<Dictionary>& layer : FilledLayers())
    {
        if (Ref<Dictionary> section = Section(layer, "Principal"); section != nullptr)
        {
            Ref<PrincipalHandler> handler = principal->GetComponent<PrincipalHandler>();
            // Values come first and enabling second, so a handler that was off does not run before
            // its first section is read. Later layers repeat these steps on the same components,
            // which changes only the values.
            handler->UpdateFromXml(section);
            handler->set_enabled(true);
            Ref<PrincipalAnimator> animator = principal->GetComponent<PrincipalAnimator>();
            // Without a door keeper the principal still comes; only his door cannot show it.
            animator->SetPrincipalObjects(principalDoorKeeper, handler,
                                          principalDoorKeeper != nullptr ? principalDoorKeeper->PrincipalOffset
                                                                         : DivivUvozev::Vector2{});
            animator->set_enabled(true);
        }
        ReadPListTeacherViewToScene(layer, beam);
    }
}

Ref<GameObject> SceneBuilderSc::ReadPListPrincipalToScene(Ref<Dictionary> layer)
{
    // Section also accepts a null layer, which is how the case of no active principal arrives
    // here.
    if (Section(layer, "Principal") == nullptr)
        return nullptr;
    Ref<DivivUvozev::Object> prefab = DivivUvozev::Resources::Load(BuildText("Prefabs/Principal/Principal"));
    // With a door keeper he starts at the door's position; without one the prefab's own placement
    // is used.
    if (principalDoorKeeper == nullptr)
        return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(prefab));
    return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
        prefab, principalDoorKeeper->transform()->position(), DivivUvozev::Quaternion::identity()));
}

void SceneBuilderSc::ReadGameModeToScene()
{
    for (const Ref<Dictionary>& layer : FilledLayers())
    {
        Ref<Dictionary> section = Section(layer, "GameMode");
        if (section == nullptr)
            continue;
        Ref<System::String> mode = GetPref(section, BuildText("mode"), String());
        GameController::GameModes named = GameController::GameModes::Normal;
        // An unknown mode name is ignored and leaves the earlier choice: "Anger" in the defaults
        // followed by a misspelt mode in the level stays Anger. With no valid name at all,
        // currentGameMode is not touched.
        if (mode != nullptr && GameModeNamed(KitText::Of(mode), named))
            _gameController->currentGameMode = named;
    }
}

void SceneBuilderSc::ReadPListPlayerToScene(Ref<Dictionary> layer)
{
    // Called once for every layer that has the section, so the player may get several partial
    // sections in a row, the level's last.
    if (Ref<Dictionary> section = Section(layer, "Player"); section != nullptr)
        Brenvik::Player::GetInstance()->UpdateFromXml(Ref<SceneBuilderSc>(this), section);
}

void SceneBuilderSc::ReadPListProgressBarToScene(Ref<Dictionary> layer)
{
    Ref<Dictionary> section = Section(layer, "ProgressBar");
    if (section == nullptr)
        return;
    for (const auto& [key, value] : *section)
    {
        // Section keys are bar ids. A key that is not a whole number raises a format error, which
        // ends the build at this point.
        const int32_t id = ParseDecimalKey(key);
        Ref<Dictionary> bar = DivivUvozev::As<Dictionary>(value);
        // Every front with this id gets the section, so two fronts sharing an id are set alike.
        // The key "2" reaches only fronts whose id is 2, and an id that no front has is passed
        // over.
        for (const Ref<GameObject>& front : GameObject::FindGameObjectsWithTag(BuildText("ProgBarFront")))
            if (Ref<ProgressBarFront> frontSc = front->GetComponent<ProgressBarFront>(); frontSc != nullptr && frontSc->id == id)
                frontSc->UpdateFromXml(bar);
    }
}
