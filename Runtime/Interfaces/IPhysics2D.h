#pragma once
// What the player loop asks of the 2D physics module: one call per fixed step
// and one per frame. The module installs its implementation with
// SetIPhysics2D at start-up.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    virtual void FixedUpdate() = 0;
    virtual void DynamicUpdate() = 0;
};
