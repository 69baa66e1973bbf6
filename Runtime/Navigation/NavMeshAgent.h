#pragma once
// A component that walks its game object over the level's navigation mesh:
// while enabled in a playing world it owns one crowd member, turns
// destinations into move requests and writes the member's position and
// heading back into its transform after each crowd update.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>
#include <limits>

class Transform;
struct dtCrowdMemberParams;

// The heading after one write-back step: turns yaw (radians) towards the
// velocity (vx, vz) at most angularSpeed degrees per second; kept at low speed.
float StepAgentYaw(float yaw, float vx, float vz, float angularSpeed, float dt);

class NavMeshAgent : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 195;
    static constexpr float kMinSize = 1e-5f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    NavMeshAgent(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~NavMeshAgent() override;
    static const char* GetTypeString() { return "NavMeshAgent"; }
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass() {}
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToDefaultSetup() override;
    uint32_t CalculateSupportedMessages() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    bool SetDestination(const Vector3f& target);
    float GetRemainingDistance();
    void SetBaseOffset(float value);
    void SetRadius(float value);
    void SetHeight(float value);
    void UpdateCrowdParameters();
    void FillCrowdParameters(dtCrowdMemberParams& params);

    void AddToCrowd();
    void RemoveFromCrowd();
    void OnNavMeshChanged();
    void PostCrowdUpdate();
    void WriteBackTransform(float dt);
    void OnTransformChanged(int mask);

    dtPolyRef GetCurrentOffMeshConnection() const;
    void SetCurrentOffMeshConnection(dtPolyRef ref);
    // Finishes the link crossing in progress; false when none.
    bool CompleteOffMeshLink();
    void Stop();
    void Resume();
    Vector3f GetVelocity() const;

    bool InCrowd() const { return m_MemberIndex != -1; }
    int GetMemberIndex() const { return m_MemberIndex; }
    int& ManagerIndex() { return m_ManagerIndex; }
    const Vector3f& GetDestination() const { return m_Destination; }
    const Vector3f& GetRequestedDestination() const { return m_RequestedDestination; }
    bool IsInsideStoppingDistance() const { return m_InsideStoppingDistance; }
    float GetYaw() const { return m_Yaw; }

    float m_Radius = 0.5f;
    float m_Speed = 3.5f;
    float m_Acceleration = 8.0f;
    int32_t avoidancePriority = 50;
    float m_AngularSpeed = 120.0f;
    float m_StoppingDistance = 0.0f;
    bool m_AutoTraverseOffMeshLink = true;
    bool m_AutoBraking = true;
    bool m_AutoRepath = true;
    float m_Height = 2.0f;
    float m_BaseOffset = 0.0f;
    uint32_t m_WalkableMask = 0xFFFFFFFFu;
    int32_t m_ObstacleAvoidanceType = 4;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    Transform* GetTransformPtr() const;
    Vector3f FootPoint(Transform& transform) const;
    void Repath();

    Vector3f m_Destination = Vector3f(kInfinity, kInfinity, kInfinity);
    Vector3f m_RequestedDestination = Vector3f(kInfinity, kInfinity, kInfinity);
    float m_Yaw = kInfinity;
    int32_t m_MemberIndex = -1;
    int32_t m_ManagerIndex = -1;
    int32_t m_TargetRef = -1;
    bool m_HasDestination = false;
    bool m_InsideStoppingDistance = false;
    bool m_StoppedByScript = false; // Stop() holds until Resume()
};
