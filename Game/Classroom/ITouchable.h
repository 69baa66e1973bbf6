#pragma once
// ITouchable: a component that takes the touches which begin on its
// object's 2D collider. The points are in world coordinates.
#include "ScriptAPI/Math/Vector2.h"

class ITouchable
{
public:
    virtual ~ITouchable() = default;
    virtual void OnTouchBegin(DivivUvozev::Vector2 position) = 0;
    virtual void OnTouchMove(DivivUvozev::Vector2 position) = 0;
    virtual void OnTouchEnd(DivivUvozev::Vector2 position) = 0;
};
