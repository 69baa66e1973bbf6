#pragma once
// The colour space the player renders in: -1 while there are no player
// settings (manager slot 0 empty), else their desired colour space (0 gamma,
// 1 linear). The settings module installs its query at start-up; until it
// does, existing settings answer gamma.
class Object;

enum ColorSpace
{
    kUninitializedColorSpace = -1,
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};

using DesiredColorSpaceQuery = int (*)(const Object& playerSettings);
void SetDesiredColorSpaceQuery(DesiredColorSpaceQuery query);

int GetActiveColorSpace();
