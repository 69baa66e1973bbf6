/*
 * Holds the 2D physics settings, stores and loads them, and passes them on to the simulation:
 * gravity to the world, solver values as one request to the Box2D adapter. Reset fills in
 * defaults, CheckConsistency forces values into range, and AwakeFromLoad applies the result. The
 * class callbacks also start and stop the whole 2D module, which ties the world's lifetime to this
 * class. Iteration counts and ray flags need no applying, since the step and the queries read them
 * from the object each time.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Physics2DManager.h"

#include <algorithm>

namespace
{
constexpr float kSettingsDegToRad = 0.017453292f;
// Lower bound for the solver values; being above zero, it rules out zero and negative settings.
constexpr float kMinTunable = 0.0001f;
constexpr float kMaxTunable = 1000000.0f;

// A row holds one bit per layer, so an added row of all ones collides with every layer. Given 8
// stored rows, those from index 8 on are filled and the first 8 keep their values; longer matrices
// are not cut.
void PadMatrix(std::vector<uint32_t>& matrix)
{
    if (matrix.size() < size_t(Physics2DSettings::kLayerCount))
        matrix.resize(size_t(Physics2DSettings::kLayerCount), 0xFFFFFFFFu);
}
} // namespace

Physics2DSettings::Physics2DSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    Reset();
}

void Physics2DSettings::RegisterClass() { RegisterObjectClass<Physics2DSettings>("Physics2DSettings", false); }

void Physics2DSettings::InitializeClass()
{
    // Lets data stored under the first name load into the field that now has the second.
    RegisterFieldRename("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    InitializePhysics2DModule();
}

void Physics2DSettings::CleanupClass() { CleanupPhysics2DModule(); }

// The same body writes, reads, remaps references and describes the type, so the order and names of
// these calls are the stored layout. Moving or inserting a field shifts all that follow it in
// binary data.
template<class TransferFunction> void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity", 0x200000);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    // The three bools before this leave the position unaligned, and the matrix has to start on a
    // boundary both when writing and when reading.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    // A short stored matrix would be read past its end by the layer test.
    if constexpr (TransferFunction::IsReading())
        PadMatrix(m_LayerCollisionMatrix);
}

void Physics2DSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Physics2DSettings::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Physics2DSettings::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Physics2DSettings::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Physics2DSettings::Reset()
{
    Super::Reset();
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // Sends the defaults to the solver at once, also from the constructor. Gravity is not sent
    // here; it reaches the world in AwakeFromLoad.
    ApplySolverTunables();
    // A new object's empty matrix becomes one where all layers collide. Rows already present are
    // kept, even on a reset.
    PadMatrix(m_LayerCollisionMatrix);
}

void Physics2DSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    // A stored 0 becomes 0.0001, for example.
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection, &m_MaxTranslationSpeed,
                         &m_MaxRotationSpeed, &m_BaumgarteScale, &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep,
                         &m_LinearSleepTolerance, &m_AngularSleepTolerance})
        *value = std::clamp(*value, kMinTunable, kMaxTunable);
    // Has its own upper limit of 1, as it is passed on as the solver's linear slop, a length in
    // world units.
    m_MinPenetrationForPenalty = std::clamp(m_MinPenetrationForPenalty, kMinTunable, 1.0f);
    PadMatrix(m_LayerCollisionMatrix);
}

void Physics2DSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ApplyGravity();
    ApplySolverTunables();
}

void Physics2DSettings::ApplyGravity()
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // With no gravity a resting body has no new force to answer, so sleeping bodies are left
    // asleep.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // Box2D does not move sleeping bodies, so without this a resting body would hang where it is
    // after gravity changes. Bodies with a gravity scale of 0 would not feel the change and sleep
    // on.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f && !body->IsAwake())
            body->SetAwake(true); // also clears the sleep time
}

void Physics2DSettings::ApplySolverTunables()
{
    SolverTunables t{};
    t.linearSlop = m_MinPenetrationForPenalty;
    t.velocityThreshold = m_VelocityThreshold;
    t.maxLinearCorrection = m_MaxLinearCorrection;
    // Angles are kept in degrees here and in radians in the solver, so 8 becomes about 0.14.
    t.maxAngularCorrection = m_MaxAngularCorrection * kSettingsDegToRad;
    t.maxTranslation = m_MaxTranslationSpeed;
    t.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    t.maxRotation = m_MaxRotationSpeed * kSettingsDegToRad;
    // Squared after the conversion, so it matches the limit in radians: 360 degrees is about 6.28,
    // squared about 39.5.
    t.maxRotationSquared = t.maxRotation * t.maxRotation;
    t.baumgarte = m_BaumgarteScale;
    t.toiBaumgarte = m_BaumgarteTimeOfImpactScale;
    t.timeToSleep = m_TimeToSleep;
    t.linearSleepTolerance = m_LinearSleepTolerance;
    t.angularSleepTolerance = m_AngularSleepTolerance * kSettingsDegToRad;
    SetRequestedSolverTunables(t);
}

bool Physics2DSettings::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    // Runs before the row lookup and the shift, neither of which is defined for a layer out of
    // range. Such a layer logs an error and counts as not ignored.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount)
    {
        ErrorString(Format("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1));
        return false;
    }
    // A set bit means the layers collide, so the answer is inverted. Only the row of layerA is
    // read, so the answer is the same both ways round only while the matrix is symmetric.
    return (m_LayerCollisionMatrix[size_t(layerA)] & (1u << layerB)) == 0;
}

Physics2DSettings& GetPhysics2DSettings()
{
    return static_cast<Physics2DSettings&>(GetManagerFromContext(ManagerContext::kPhysics2DSettings));
}

// For code that may run while no settings object exists; the result can be null and has to be
// tested, as the step and the ray queries do before using their defaults.
Physics2DSettings* TryGetPhysics2DSettings()
{
    return static_cast<Physics2DSettings*>(GetManagerPtrFromContext(ManagerContext::kPhysics2DSettings));
}
