/*
 * Sets the look and state of one upgrade panel on behalf of its owner. Two button switches are
 * used independently: SetBuyEnabled turns on the component's enabled flag, while Lock and UnLock
 * change whether it is interactable.
 */
#include "Game/Screens/UpgradePanelControl.h"

#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"

void UpgradePanelControl::SetBuyEnabled()
{
    // An enabled button is taken as already styled, so repeated calls cost nothing.
    if (BuyButton->enabled())
        return;
    const DivivUvozev::Color white(1, 1, 1, 1);
    // The button's target graphic can differ from the Image on its own object, which ButtonImage
    // fetches below, so both are coloured.
    BuyButton->image()->set_color(white);
    PriceText->set_color(white);
    if (Ref<DivivUvozev::UI::Outline> outline = PriceText->GetComponent<DivivUvozev::UI::Outline>(); outline.Get())
        outline->set_enabled(true);
    BuyButton->set_enabled(true);
    ButtonImage()->set_color(white);
}

void UpgradePanelControl::Lock()
{
    SetBars(0);
    BuyButton->set_interactable(false);
    // Hides the whole price object; the text set on it is kept and returns with UnLock.
    PriceText->gameObject()->SetActive(false);
    ButtonImage()->set_sprite(LockedButton);
    Icon->Lock();
}

void UpgradePanelControl::UnLock()
{
    // Reverses Lock except for the bars, which stay empty until SetBars is called with the real
    // level.
    BuyButton->set_interactable(true);
    PriceText->gameObject()->SetActive(true);
    ButtonImage()->set_sprite(UnlockedButton);
    Icon->Unlock();
}

void UpgradePanelControl::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradePanelControl>& b)
{
    using U = UpgradePanelControl;
    constexpr uint32_t kPublic = ScriptRuntime::kFieldPublic;
    b.Name("", "UpgradePanelControl")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("bars", &U::bars, kPublic)
        .Field("PriceText", &U::PriceText, kPublic)
        .Field("ItemDescriptionText", &U::ItemDescriptionText, kPublic)
        .Field("BuyButton", &U::BuyButton, kPublic)
        .Field("Icon", &U::Icon, kPublic)
        .Field("LockedButton", &U::LockedButton, kPublic)
        .Field("UnlockedButton", &U::UnlockedButton, kPublic)
        .Method<&U::SetBuyEnabled>("SetBuyEnabled")
        .Method<&U::setBuyDisabled>("setBuyDisabled")
        .Method<&U::SetTextColor>("SetTextColor")
        .Method<&U::SetItemText>("SetItemText")
        .Method<&U::SetDescription>("SetDescription")
        .Method<&U::SetPrice>("SetPrice")
        .Method<&U::SetBars>("SetBars")
        .Method<&U::Lock>("Lock")
        .Method<&U::UnLock>("UnLock");
}
