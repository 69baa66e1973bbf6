#pragma once
// The colour space the player renders in: -1 while there are no player
// settings (manager slot 0 empty), else their desired colour space (0 gamma,
// 1 linear). The settings' query is the entry desiredColorSpace of
// EngineHooks; until it is there, existing settings answer gamma.

enum ColorSpace
{
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

int GetActiveColorSpace();
