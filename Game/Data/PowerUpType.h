#pragma once
// PowerUpType: the game's power-up kinds. Upgrade levels exist for these
// five only.
#include <cstdint>

enum class PowerUpType : int32_t
{
    Teleport = 0,
    FreezeTime = 1,
    Ghost = 2,
    Abduction = 3,
    Candy = 4,
};
