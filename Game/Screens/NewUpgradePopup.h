#pragma once
// NewUpgradePopup: the popup that presents a newly unlocked power-up.
// Declared here only with the power-up the map chooses before creating the
// "NewPowerup" prefab; the popup itself comes with the upgrade store.
#include "Game/Data/PowerUpType.h"

class NewUpgradePopup
{
public:
    static inline PowerUpType PowerUp = PowerUpType::Teleport;
};
