/*
 * Lets a social login open the gate that blocks the player. The click goes to the base button and
 * hides the popup; a successful login then runs OpenGate, removes the popup and reloads the
 * current scene so that the map is built with the new state.
 */
#include "Game/Map/MapConnectWithFacebookButton.h"

#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGate.h"
#include "Game/Map/MapGateConnectToFacebookKey.h"
#include "Game/Map/MapGateEnrollButton.h"
#include "Game/Map/MapUtils.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Services/FlurryWrapper.h"
#include "ScriptAPI/Core/Application.h"

using namespace BrenvikRuvov::Map;

void MapConnectWithFacebookButton::OnMouseUpAsButton()
{
    FBConnectBtn::OnMouseUpAsButton();
    // Hidden rather than destroyed, because the login callback still uses this popup and destroys
    // it on success.
    if (containingPopup)
        containingPopup->SetActive(false);
}

void MapConnectWithFacebookButton::OnFacebookLoginSuccessful()
{
    OpenGate();
    // Cleared before the reload, since the flag is static and the map's next start would otherwise
    // act on it. This and the reload happen even when OpenGate found nothing to open.
    StaticGateData::set_ShouldShowGatePopUp(false);
    if (containingPopup)
        Destroy(containingPopup);
    ZQUOverLayMsg::Instance()->Show(System::String::New("Reloading Level"));
    DivivUvozev::Application::LoadLevel(DivivUvozev::Application::loadedLevelName());
}

void MapConnectWithFacebookButton::OpenGate()
{
    // The cast gives null both for no blocking gate and for a gate of another type, so one test
    // handles both.
    auto* gate = dynamic_cast<MapGate*>(MapUtils::GetBlockingGateData());
    if (!gate)
        return;
    IGateService* gates = Map::Instance()->GateService();
    auto* key = gates ? dynamic_cast<MapGateConnectToFacebookKey*>(
                            gates->GetKeyCommand(System::String::New("ConnectToFacebookKey")))
                      : nullptr;
    if (!key)
        return;
    key->Open(gate->Gate());
    FlurryWrapper::UnlockGate(gate->Gate(), System::String::New("Social"));
    MapGateEnrollButton::ReportGateOpen();
}

// No methods are registered here: both handlers override virtual methods of FBConnectBtn.
void MapConnectWithFacebookButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapConnectWithFacebookButton>& b)
{
    b.Name("", "MapConnectWithFacebookButton")
        .Base<FBConnectBtn>()
        .Field("containingPopup", &MapConnectWithFacebookButton::containingPopup);
}
