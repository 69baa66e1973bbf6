#pragma once
// NewUpgradePopup: the popup "NewPowerup" that announces the power-up the
// map has just unlocked (PowerUp, set by the map before it makes the
// popup): its icon, title and one line about it.
#include "Game/Data/PowerUpType.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

class NewUpgradePopup : public DivivUvozev::MonoBehaviour
{
public:
    static inline PowerUpType PowerUp = PowerUpType::Teleport;
    Ref<DivivUvozev::Sprite> SkateIcon;
    Ref<DivivUvozev::Sprite> AbdcutionIcon;
    Ref<DivivUvozev::Sprite> FreezeIcon;
    Ref<DivivUvozev::Sprite> GhostIcon;
    Ref<DivivUvozev::Sprite> CandyIcon;
    Ref<DivivUvozev::UI::Image> upgradeIcon;
    Ref<DivivUvozev::UI::Text> upgradeText;
    Ref<DivivUvozev::UI::Text> moreInfoText;

    // Any value outside the five shows the title "Error" and keeps the rest.
    void Start();

    static void ResetStatics() { PowerUp = PowerUpType::Teleport; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NewUpgradePopup>& b);
};
