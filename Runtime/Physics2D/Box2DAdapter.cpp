#include "Runtime/Physics2D/Box2DAdapter.h"

namespace
{
constexpr float kDegToRad = 0.017453292f;

SolverTunables gRequested = GetInitialSolverTunables();
} // namespace

SolverTunables GetInitialSolverTunables()
{
    SolverTunables t{};
    t.linearSlop = 0.01f;
    t.velocityThreshold = 1.0f;
    t.maxLinearCorrection = 0.2f;
    t.maxAngularCorrection = 8.0f * kDegToRad;
    t.maxTranslation = 100.0f;
    t.maxTranslationSquared = 100.0f * 100.0f;
    t.maxRotation = 157.08f;
    t.maxRotationSquared = 24674.0f;
    t.baumgarte = 0.2f;
    t.toiBaumgarte = 0.75f;
    t.timeToSleep = 0.5f;
    t.linearSleepTolerance = 0.01f;
    t.angularSleepTolerance = 2.0f * kDegToRad;
    return t;
}

void SetRequestedSolverTunables(const SolverTunables& tunables) { gRequested = tunables; }
const SolverTunables& GetRequestedSolverTunables() { return gRequested; }

SolverTunables GetSolverTunablesInForce()
{
    SolverTunables t{};
    t.linearSlop = b2_linearSlop;
    t.velocityThreshold = gRequested.velocityThreshold;
    t.maxLinearCorrection = b2_maxLinearCorrection;
    t.maxAngularCorrection = b2_maxAngularCorrection;
    t.maxTranslation = b2_maxTranslation;
    t.maxTranslationSquared = b2_maxTranslationSquared;
    t.maxRotation = b2_maxRotation;
    t.maxRotationSquared = b2_maxRotationSquared;
    t.baumgarte = b2_baumgarte;
    t.toiBaumgarte = b2_toiBaumgarte;
    t.timeToSleep = b2_timeToSleep;
    t.linearSleepTolerance = b2_linearSleepTolerance;
    t.angularSleepTolerance = b2_angularSleepTolerance;
    return t;
}

float GetFixtureVelocityThreshold() { return gRequested.velocityThreshold; }
float GetShapeSkinRadius() { return 2.0f * gRequested.linearSlop; }

void SetBodyTypeKeepingMass(b2Body* body, b2BodyType type)
{
    body->SetType(type);
    ApplyMassRule(body);
}

void SetFixedRotationKeepingMass(b2Body* body, bool fixed)
{
    body->SetFixedRotation(fixed);
    ApplyMassRule(body);
}
