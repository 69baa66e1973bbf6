/*
 * Runs the player for tests: one part starts the runtime, boots an engine, steps it on a manual
 * clock and takes it down, the other writes the bundle folders to boot from. m_EngineStarted
 * decides how Shutdown cleans up, so each boot path sets it by how far it came. The writer
 * serializes real managers and game objects, using a running engine or starting one for the
 * duration.
 */
#include "Runtime/Player/Testing/TestPlayer.h"

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/PlayerCalendar.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

#include <algorithm>
#include <filesystem>

TestPlayer::TestPlayer()
{
    RuntimeInitialize();
    // Time starts at 1.0 and is moved on by StepFrames: 60 default frames bring it to about 2.0.
    SetManualTimeSinceStartup(1.0);
    std::string calendarError;
    StartPlayerCalendar(calendarError);
}

TestPlayer::~TestPlayer()
{
    // The engine stops before the manual clock and the calendar are cleared, so its cleanup still
    // runs on them.
    Shutdown();
    ClearManualTimeSinceStartup();
    ScriptRuntime::ClearCalendarClock();
}

bool TestPlayer::BootBundle(const std::string& bundleFolder)
{
    const std::string data = AppendPathName(bundleFolder, "Data");
    if (!PlayerInitEngineNoGraphics(data, bundleFolder))
    {
        // The first phase can fail before or after the engine came up, so the engine itself is
        // asked, and Shutdown picks its cleanup by the answer.
        m_EngineStarted = IsEngineInitialized();
        Shutdown();
        return false;
    }
    // Set before the graphics phase, so that a failure there gets the full PlayerCleanup.
    m_EngineStarted = true;
    if (!PlayerInitEngineGraphics())
    {
        Shutdown();
        return false;
    }
    PlayerLoadFirstLevel();
    m_Booted = true;
    return true;
}

void TestPlayer::BootWithCodeManagers()
{
    InitPathNamePersistentManager();
    InitializeEngine();
    InitializeEngineGraphics();
    // Goes through all manager slots, whereas WriteMainData stops after the global ones. A class
    // ID of -1 marks a slot with nothing to create.
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        const int classID = GetManagerContext().m_ManagerClassIDs[slot];
        if (classID != -1)
            SetManagerPtrInContext(slot, CreateManagerFromCode(classID));
    }
    m_EngineStarted = true;
    m_Booted = true;
}

void TestPlayer::StepFrames(int count, double frameSeconds, bool performRendering)
{
    for (int i = 0; i < count; ++i)
    {
        // The clock moves first, so the input callback and the loop see the same new time. The
        // callback gets the count from before this frame, and the count runs on across calls:
        // StepFrames(3) and then StepFrames(2) pass 0 to 4.
        AdvanceManualTimeSinceStartup(frameSeconds);
        if (m_FrameInput)
            m_FrameInput(m_FramesStepped);
        ++m_FramesStepped;
        PlayerLoop(false, performRendering, nullptr);
    }
}

void TestPlayer::Shutdown()
{
    // Without a started engine only the persistent manager is cleaned up. Both flags are cleared
    // below, so a second call, such as the destructor's after an explicit Shutdown, takes this
    // lighter path.
    if (m_EngineStarted)
        PlayerCleanup(true, true);
    else
        CleanupPersistentManager();
    // A process's exit writes the preferences the run left unsaved; a test's
    // stop does the same while the run's home is still there (written later,
    // they would make the removed home again).
    PlayerPrefs::Sync();
    m_EngineStarted = false;
    m_Booted = false;
}

std::string TestPlayer::ShutdownHeldWarning()
{
    // The capture has to exist before Shutdown, because the warning is printed during it.
    LogCapture capture;
    Shutdown();
    for (const CapturedPrint& print : capture.Prints())
        if (print.text.find(kScriptObjectsStillHeld) != std::string::npos)
            return print.text;
    return {};
}

namespace
{
// The object is turned into bytes at once, so the caller may destroy it before the file is
// written.
void AddObject(SerializedFileWriter& writer, Object& object, int local)
{
    SerializedFileWriterObject entry;
    entry.localIdentifier = local;
    entry.classID = object.GetClassID();
    entry.bytes = writer.SerializeObject(object, kTransferSerializedFile);
    writer.AddObjectBytes(entry);
}

bool WriteMainData(const std::string& path, const TestBundleContents& contents)
{
    SerializedFileWriter writer;
    std::vector<Object*> made;
    // Identifiers run on without gaps, as a skipped manager takes no number. If the managers end
    // at 20, the first game object gets 21 and its transform 22, the next pair 23 and 24.
    int local = 1;
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = GetManagerContext().m_ManagerClassIDs[slot];
        const auto& omitted = contents.omittedManagerClassIDs;
        if (classID == -1 || std::find(omitted.begin(), omitted.end(), classID) != omitted.end())
            continue;
        if (Object* manager = CreateManagerFromCode(classID))
        {
            writer.MapInstanceID(manager->GetInstanceID(), 0, local);
            AddObject(writer, *manager, local++);
            made.push_back(manager);
        }
    }
    for (const std::string& name : contents.gameObjects)
    {
        Ruvov::GameObject* gameObject = MakeGameObject(name.c_str());
        Transform* transform = gameObject->GetTransform();
        // Both are mapped before either is written, since a game object and its transform refer to
        // each other.
        writer.MapInstanceID(gameObject->GetInstanceID(), 0, local);
        writer.MapInstanceID(transform->GetInstanceID(), 0, local + 1);
        AddObject(writer, *gameObject, local);
        AddObject(writer, *transform, local + 1);
        local += 2;
        DestroyObjectHighLevel(gameObject);
    }
    for (Object* object : made)
        DestroySingleObject(object);
    return writer.WriteToFile(path);
}

bool WriteSharedAssets(const std::string& path)
{
    SerializedFileWriter writer;
    // One default PreloadData under identifier 1 is the whole content of this file.
    auto* preload = static_cast<PreloadData*>(Object::Produce(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    AddObject(writer, *preload, 1);
    DestroySingleObject(preload);
    return writer.WriteToFile(path);
}
} // namespace

bool WriteTestBundle(const std::string& bundleFolder, const TestBundleContents& contents)
{
    const std::string data = AppendPathName(bundleFolder, "Data");
    std::error_code error;
    // The error code keeps this from throwing; if the folder is not there, the file writes below
    // fail and the result is false.
    std::filesystem::create_directories(data, error);
    // An engine that already runs is borrowed and left running; only one started here is cleaned
    // up below.
    const bool temporaryEngine = !IsEngineInitialized();
    if (temporaryEngine)
    {
        InitPathNamePersistentManager();
        InitializeEngine();
    }
    // The result is kept rather than returned at once, so the temporary engine is cleaned up after
    // a failure too. If mainData fails, the shared assets are not attempted.
    const bool written = WriteMainData(AppendPathName(data, "mainData"), contents) &&
                         WriteSharedAssets(AppendPathName(data, "sharedassets0.assets"));
    if (temporaryEngine)
    {
        CleanupEngine();
        CleanupPersistentManager();
    }
    return written;
}
