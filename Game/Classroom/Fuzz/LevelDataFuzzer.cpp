// libFuzzer entry: any bytes as the level data, read as the game reads it
// and built into the reading room of the classroom bundle. Every typed
// read of every key answers (a bad value gives the reader's default), the
// scene name of the first level is found or refused with a script error,
// and the build either completes or stops with a script error: nothing
// else escapes and nothing crashes. What a build made is destroyed before
// the next input.
#include <string>

#include "Game/Classroom/PrincipalHandler.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using Dictionary = SceneBuilderSc::Dictionary;
using DivivUvozev::GameObject;

constexpr int kMaxReadDepth = 8;

// Every key of the tree read as each of the four types.
void ReadEveryKey(const Ref<Dictionary>& dictionary, int depth)
{
    if (depth > kMaxReadDepth)
        return;
    for (const auto& [key, value] : *dictionary)
    {
        (void)SceneBuilderSc::GetPref(dictionary, key, int32_t{7});
        (void)SceneBuilderSc::GetPref(dictionary, key, true);
        (void)SceneBuilderSc::GetPref(dictionary, key, 0.5f);
        (void)SceneBuilderSc::GetPref(dictionary, key, System::String::New("-"));
        if (Ref<Dictionary> inner = DivivUvozev::As<Dictionary>(value); inner.Get())
            ReadEveryKey(inner, depth + 1);
    }
}

void DestroyTagged(const char* tag)
{
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(System::String::New(tag)))
        if (object != nullptr)
            DivivUvozev::Object::DestroyImmediate(object);
}

// What one build creates: tables, classmates, the teacher and the principal.
void RemoveWhatTheBuildMade()
{
    for (const char* tag : {"Mate", "Table", "PlayerTable", "Teacher"})
        DestroyTagged(tag);
    while (Ref<PrincipalHandler> principal = DivivUvozev::Object::FindObjectOfType<PrincipalHandler>())
        DivivUvozev::Object::DestroyImmediate(principal->gameObject());
}

struct Room
{
    LogCapture quiet;
    TempFolder home;
    BundleRunScope scope{384, 512};
    TestPlayer player;
    Ref<SceneBuilderSc> builder;

    Room()
    {
        SetApplicationHomePath(home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        if (!player.BootBundle(RUVOV_CLASSROOM_BUNDLE))
            std::abort();
        player.StepFrames(1);
        builder = SceneBuilderSc::GetInstance();
        if (builder == nullptr)
            std::abort();
        RemoveWhatTheBuildMade();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Kept for the life of the process: torn down at exit it would run after
    // the main thread's thread-locals (the component query buffers) are gone.
    static Room& room = *new Room;
    Ref<Dictionary> levelData;
    try
    {
        levelData = DivivUvozev::As<Dictionary>(Brenvik::Plugins::ZOLT::PropertyListReader::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size)));
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        return 0; // not a property list: the game's reader refuses it whole
    }
    if (levelData == nullptr)
        return 0;
    ReadEveryKey(levelData, 0);
    const Ref<System::String> first = System::String::New("level1");
    try
    {
        (void)room.builder->GetLevelClassType(levelData, first);
        room.builder->BuildLevelFromPlist(levelData, first);
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // A build the data stops, as the builder's own failures do.
    }
    RemoveWhatTheBuildMade();
    return 0;
}
