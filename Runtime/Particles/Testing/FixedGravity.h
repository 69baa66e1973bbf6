#pragma once
// A physics module that only answers gravity, registered while it lives.
#include "Runtime/Physics/Testing/NullPhysics.h"

class FixedGravity final : public NullPhysics
{
public:
    explicit FixedGravity(Vector3f gravity) : m_Gravity(gravity) { SetIPhysics(this); }
    ~FixedGravity() { SetIPhysics(nullptr); }
    Vector3f GetGravity() const override { return m_Gravity; }

private:
    Vector3f m_Gravity;
};
