#pragma once
// The thirteen solver tolerances the 2D settings ask for.
struct SolverTunables
{
    float linearSlop;
    float velocityThreshold;
    float maxLinearCorrection;
    float maxAngularCorrection; // radians
    float maxTranslation;
    float maxTranslationSquared;
    float maxRotation; // radians
    float maxRotationSquared;
    float baumgarte;
    float toiBaumgarte;
    float timeToSleep;
    float linearSleepTolerance;
    float angularSleepTolerance; // radians
};

// The values asked for before any settings are applied.
constexpr SolverTunables GetInitialSolverTunables()
{
    constexpr float kDegToRad = 0.017453292f;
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
