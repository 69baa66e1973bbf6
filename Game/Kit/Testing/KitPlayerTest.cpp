#include "Game/Kit/Testing/KitPlayerTest.h"

#include "Game/Data/FB.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitTestClasses.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/ScriptRuntime/ThreadPool.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/PlayerPrefs.h"

#include <stdexcept>

void KitPlayerTest::SetUp()
{
    SetApplicationHomePath(m_Home.Path());
    InstallPlayerScriptingHooks(&RegisterGameImages);
    // Thrown, not asserted: a derived fixture's SetUp, which goes on into the
    // engine after this one, must stop here too. The test fails with the
    // reason (and WriteBundle's own report); its stop has nothing to shut down.
    if (!WriteBundle(m_Bundle.Path()))
        throw std::runtime_error("the test bundle could not be written in " + m_Bundle.Path());
    if (!m_Player.BootBundle(m_Bundle.Path()))
        throw std::runtime_error("the test bundle in " + m_Bundle.Path() + " did not boot");
    KitTests::RegisterKitTestImage();
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "GameKitTests.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    ResetGameStatics();
    FBStandIn::Reset();  // the test's record and script; a run's stop keeps them
    DivivUvozev::PlayerPrefs::DeleteAll();  // a fresh install
    m_Log = std::make_unique<LogCapture>();
}

bool KitPlayerTest::WriteBundle(const std::string& folder) { return WriteTestBundle(folder); }

void KitPlayerTest::TearDown()
{
    // Background work still releasing its objects must end before the player does.
    System::Threading::ThreadPool::WaitUntilIdle();
    m_Log.reset();
    KitTests::Probe::seenInAwake = nullptr;
}

KitPlayerTest::~KitPlayerTest() { StopPlayer(); }

void KitPlayerTest::RestartPlayer()
{
    TearDown();
    StopPlayer();
    SetUp();
}

void KitPlayerTest::StopPlayer()
{
    if (m_ExpectNothingHeldAtStop)
        EXPECT_EQ(m_Player.ShutdownHeldWarning(), "");
    else
        m_Player.Shutdown();
    ResetGameStatics();
    FBStandIn::Reset();
    SetReportedRuntimePlatform(kRuntimePlatformIPhonePlayer);
}

std::vector<std::string> KitPlayerTest::Messages() const
{
    std::vector<std::string> messages;
    for (const std::string& line : m_Log->Lines())
        messages.push_back(LoggedMessage(line));
    return messages;
}

void KitPlayerTest::ClearLog()
{
    m_Log.reset();  // one capture at a time: the old one unhooks before the new one hooks
    m_Log = std::make_unique<LogCapture>();
}
