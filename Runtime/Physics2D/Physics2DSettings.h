#pragma once
// The project's 2D physics settings (global manager, slot 16): gravity,
// iterations, the solver tolerances, query behaviour, the callback stop
// rule and the layer collision matrix. Bit b of entry a set means layers a
// and b collide; the matrix is not forced to be symmetric.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

class Physics2DSettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 19;
    static constexpr int kLayerCount = 32;

    Physics2DSettings(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "Physics2DSettings"; }
    static void RegisterClass();
    // Class callbacks: field rename, the level-load reset, the module.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // World gravity; wakes sleeping dynamic bodies only when it is not zero.
    void ApplyGravity();
    void ApplySolverTunables();
    // Layers outside 0..31 log an error and answer false.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    std::vector<uint32_t> m_LayerCollisionMatrix;
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    Vector2f m_Gravity{0.0f, -9.81f};
    int m_VelocityIterations = 8;
    int m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_RaycastsHitTriggers = true;
    bool m_RaycastsStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
};

Physics2DSettings& GetPhysics2DSettings();
Physics2DSettings* TryGetPhysics2DSettings();
