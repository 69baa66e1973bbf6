/*
 * Routes solver requests to the 2D manager and reads them back, answering with a constant set when
 * there is no manager. The fixture threshold and skin radius are computed from that request on
 * each call, so they reflect whatever is requested at that moment. The two body wrappers change
 * the body first and then re-apply the engine's mass.
 */
#include "Runtime/Physics2D/Box2DAdapter.h"

#include "Runtime/Physics2D/Physics2DManager.h"

namespace
{
// Static storage keeps the reference returned by GetRequestedSolverTunables valid when there is no
// manager.
constexpr SolverTunables kInitialSolverTunables = GetInitialSolverTunables();
} // namespace

void SetRequestedSolverTunables(const SolverTunables& tunables)
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->SetRequestedSolverTunables(tunables);
}

const SolverTunables& GetRequestedSolverTunables()
{
    const Physics2DManager* manager = GetPhysics2DManager();
    return manager ? manager->GetRequestedSolverTunables() : kInitialSolverTunables;
}

SolverTunables GetSolverTunablesInForce()
{
    SolverTunables t{};
    t.linearSlop = b2_linearSlop;
    t.velocityThreshold = GetRequestedSolverTunables().velocityThreshold;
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

float GetFixtureVelocityThreshold() { return GetRequestedSolverTunables().velocityThreshold; }
// A requested slop of 0.005 gives a radius of 0.01.
float GetShapeSkinRadius() { return 2.0f * GetRequestedSolverTunables().linearSlop; }

void SetBodyTypeKeepingMass(b2Body* body, b2BodyType type)
{
    // SetType recomputes mass from fixtures of density 0, so the rule must run after it.
    body->SetType(type);
    ApplyMassRule(body);
}

void SetFixedRotationKeepingMass(b2Body* body, bool fixed)
{
    body->SetFixedRotation(fixed);
    ApplyMassRule(body);
}
