#pragma once
// A component agents must not walk through: either a moving cylinder in the
// crowd that members steer around, or (carving) a box cut out of the mesh's
// tiles whenever it has moved past its threshold.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

class Transform;
struct CarveEntry;

class NavMeshObstacle : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 208;
    static constexpr float kMinSize = 1e-5f;

    // changeFlags bits.
    static constexpr uint32_t kMoved = 1;
    static constexpr uint32_t kRotated = 2;
    static constexpr uint32_t kScaled = 4;
    static constexpr uint32_t kFullUpdate = 8;

    NavMeshObstacle(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~NavMeshObstacle() override;
    static const char* GetTypeString() { return "NavMeshObstacle"; }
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

    void SetRadius(float value);
    void SetHeight(float value);
    void SetCarving(bool carve);
    Vector3f GetScaledSize();
    const Vector3f& GetVelocity() const { return m_Velocity; }

    void AddToCrowd();
    void RemoveFromCrowd();
    void UpdateCarvingRegistration();
    void OnTransformChanged(int mask);
    void OnVelocityChanged(const Vector3f& velocity);
    void MarkForFullUpdate() { m_ChangeFlags |= kFullUpdate; }

    // Carving: whether the box moved past the threshold since it was last
    // taken, and taking it (which clears the change flags).
    bool NeedsCarveUpdate();
    // False (entry untouched) when the transform is degenerate or not finite.
    bool GetCarveShape(CarveEntry& entry);

    bool InCrowd() const { return m_CrowdObstacleIndex != -1; }
    uint32_t GetChangeFlags() const { return m_ChangeFlags; }
    int& ManagerIndex() { return m_ManagerIndex; }
    int& CarveEntryIndex() { return m_CarveEntryIndex; }

    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_MoveThreshold = 0.0f;
    bool m_Carve = false;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    Transform* GetTransformPtr() const;
    void WriteCrowdShape();
    void WriteCrowdPosition();

    int32_t m_ManagerIndex = -1;
    int32_t m_CrowdObstacleIndex = -1;
    Vector3f m_Velocity{0.0f, 0.0f, 0.0f};
    Vector3f m_LastCarvePosition{0.0f, 0.0f, 0.0f};
    Quaternionf m_LastCarveRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3f m_LastCarveScale{1.0f, 1.0f, 1.0f};
    float m_CarveExtentsSqr = 0.0f;
    uint32_t m_ChangeFlags = kFullUpdate;
    int32_t m_CarveEntryIndex = -1;
};
