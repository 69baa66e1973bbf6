#include "Game/Data/Testing/BootedGamePlayer.h"

#include "Game/Data/FB.h"
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

BootedGamePlayer::BootedGamePlayer()
{
    SetApplicationHomePath(m_Home.Path());
    InstallPlayerScriptingHooks(&RegisterGameImages);
    WriteTestBundle(m_Bundle.Path());
    m_Booted = m_Player.BootBundle(m_Bundle.Path());
    if (!m_Booted)
        return;
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    ResetGameStatics();
    FBStandIn::Reset();  // the test's record and script; a run's stop keeps them
}

BootedGamePlayer::~BootedGamePlayer()
{
    m_Player.Shutdown();
    ResetGameStatics();
    FBStandIn::Reset();
}
