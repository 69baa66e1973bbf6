/*
 * A tap hooks a handler to the store's closing, opens the store's excuses tab and destroys the
 * popup; the handler then acts on whether the popup reference still holds.
 */
#include "Game/Map/GatePopUpBuy.h"

#include "Game/Map/StaticGateData.h"
#include "Game/Screens/StoreController.h"
#include "Platform/ScriptRuntime/Registration.h"

void GatePopUpBuy::OnMouseUpAsButton()
{
    // Subscribed before the tab opens, so that a close raised while opening still arrives.
    StoreController::OnStoreClosed +=
        StoreController::ClosedHandler::New<&GatePopUpBuy::ContinueAfterStoreClose>(Ref(this));
    StoreController::OpenExcusesTab();
    DivivUvozev::Object::Destroy(containingPopup);
}

// The argument is ignored: closing without a purchase counts the same.
void GatePopUpBuy::ContinueAfterStoreClose(bool)
{
    if (containingPopup)
        StaticGateData::set_ShowOnlyIfPassed(true);
}

void GatePopUpBuy::DescribeScriptClass(ScriptRuntime::ClassBuilder<GatePopUpBuy>& b)
{
    b.Name("", "GatePopUpBuy")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("containingPopup", &GatePopUpBuy::containingPopup)
        .Method<&GatePopUpBuy::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&GatePopUpBuy::ContinueAfterStoreClose>("ContinueAfterStoreClose");
}
