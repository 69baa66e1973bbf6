/*
 * Connects the local notification and Game Center natives to the script runtime and the player
 * loop. RegisterServicesBindings adds the internal calls and the class registration, then gives
 * the result queue its deliverer and the player loop its per-frame step, RunGameCenterTurn.
 */
#include "Runtime/ScriptBindings/Services/ServicesBindings.h"
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterService.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Services/GameCenterScriptCalls.h"
#include "Runtime/ScriptBindings/Services/ServicesBindingsList.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Services/ServicesInternalCalls.h"
#include "ScriptAPI/Services/SocialPlatforms.h"

namespace
{
// One frame's Game Center step: answers held for this turn, then one queued result.
void RunGameCenterTurn()
{
    // Answers run first because they may queue results, which can then be delivered in the same
    // turn. In the other order a held answer would reach the script a frame later.
    GetGameCenterService().RunPendingAnswers();
    DeliverGameCenterResult();
}
} // namespace

void RegisterServicesBindings()
{
    RegisterLocalNotificationBindings();
    RegisterGameCenterBindings();
    RegisterGcLeaderboardBindings();
    DivivUvozev::AddEngineImageRegistration(&DivivUvozev::RegisterServicesClasses);
    const InternalCallEntry blankTexture[] = {{DivivUvozev::SocialPlatforms::kBlankTextureCall, &GameCenterScripts::BlankTexture}};
    RegisterInternalCalls(blankTexture);
    SetGameCenterResultDeliverer(&GameCenterScripts::Deliver);
    GetPlayerFrameServices().deliverGameCenterResult = &RunGameCenterTurn;
}

std::vector<std::string> CheckServicesBindings() { return DivivUvozev::CheckServicesInternalCalls(); }
