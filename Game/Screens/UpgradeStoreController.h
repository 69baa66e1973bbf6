#pragma once
// UpgradeStoreController: the upgrade store. Declared here only with what
// the map reads, writes and calls before the store itself is built: the
// level at which each upgradable power-up unlocks, each one's price and the
// price update.
#include <cstdint>

class UpgradeStoreController
{
public:
    static inline int32_t GhostUnlockLevel = 1;
    static inline int32_t SkatesUnlockLevel = 5;
    static inline int32_t FreezeUnlockLevel = 1;
    static inline int32_t AbductionUnlockLevel = 1;
    static inline int32_t CandyUnlockLevel = 2;
    static inline int32_t GhostPrice = 2000;
    static inline int32_t SkatesPrice = 2500;
    static inline int32_t FreezeTimePrice = 2500;
    static inline int32_t AbductionPrice = 2500;
    static inline int32_t CandyPrice = 2500;

    // Re-reads the prices from the level data; the store itself fills this in.
    static void UpdatePrices() {}

    // The start values, for the game's reset.
    static void ResetStatics()
    {
        GhostUnlockLevel = 1;
        SkatesUnlockLevel = 5;
        FreezeUnlockLevel = 1;
        AbductionUnlockLevel = 1;
        CandyUnlockLevel = 2;
        GhostPrice = 2000;
        SkatesPrice = FreezeTimePrice = AbductionPrice = CandyPrice = 2500;
    }
};
