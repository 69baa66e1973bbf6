#pragma once
// UpgradePanelControl: one power-up's panel of the upgrade store: its level
// bars, price, description and buy button, and the icon that shows the
// lock. A panel once made buyable-looking stays so while it lives.
#include "Game/Map/LockablePowerup.h"
#include "Game/Screens/UpgradeBarControl.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/Text.h"

class UpgradePanelControl : public DivivUvozev::MonoBehaviour
{
public:
    Ref<UpgradeBarControl> bars;
    Ref<DivivUvozev::UI::Text> PriceText;
    Ref<DivivUvozev::UI::Text> ItemDescriptionText;
    Ref<DivivUvozev::UI::Button> BuyButton;
    Ref<LockablePowerup> Icon;
    Ref<DivivUvozev::Sprite> LockedButton;
    Ref<DivivUvozev::Sprite> UnlockedButton;

    void SetBuyEnabled();
    void setBuyDisabled() {}
    void SetTextColor(DivivUvozev::Color c) { PriceText->set_color(c); }
    void SetItemText(Ref<System::String> s) { ItemDescriptionText->set_text(s); }
    void SetDescription(Ref<System::String> s) { ItemDescriptionText->set_text(s); }
    void SetPrice(Ref<System::String> s) { PriceText->set_text(s); }
    void SetBars(int32_t n) { bars->UpdateBars(n); }
    void Lock();
    void UnLock();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradePanelControl>& b);

private:
    Ref<DivivUvozev::UI::Image> ButtonImage() { return BuyButton->GetComponent<DivivUvozev::UI::Image>(); }
};
