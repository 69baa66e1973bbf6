#pragma once
// The global manager of 3D physics (manager slot 9): the serialized
// settings, the kit's scenes (main, inactive, cloth slots), the layer
// matrix, and the fixed step with its write-back (parents before children)
// and the interpolation between steps. The kit's SDK and scenes live from
// class start to class end; without an SDK every operation does nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Physics/ClothSceneJob.h"
#include "Runtime/Physics/ContactRecords.h"
#include "Runtime/Physics/RaycastHit.h"
#include "Runtime/Utilities/OwnerList.h"

namespace PhysicsKit
{
class SDK;
class Scene;
}
class PhysicMaterial;
class Rigidbody;
class TriggerMessage;
class ContactMessage;
class BrokenJointMessage;

// One per interpolating rigidbody; the rigidbody creates and deletes it.
struct InterpolationInfo
{
    OwnerListNode<InterpolationInfo> node{this};
    Vector3f position{0.0f, 0.0f, 0.0f};
    Quaternionf rotation = Quaternionf::identity();
    Rigidbody* body = nullptr;
    int disabled = 1;
};

class PhysicsManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 55;
    static constexpr int kLayerCount = 32;
    static constexpr int kDepthListCount = 64;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);
    ~PhysicsManager() override;
    static const char* GetTypeString() { return "PhysicsManager"; }
    static void RegisterClass();
    // Class start and end: the field rename, the kit and its scenes.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const Vector3f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3f& gravity);
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void ApplyLayerCollisionMatrix();
    void SetupDefaultMaterial();
    // Switches the collider classes' "OnTransformChanged" support.
    void SetColliderTransformMessagesEnabled(bool enabled);
    bool GetColliderTransformMessagesEnabled() const { return m_ColliderTransformMessages; }
    // Files a rigidbody under its transform depth (at most 63).
    void SortRigidbody(int depth, OwnerListNode<Rigidbody>& node);
    void AddInterpolation(InterpolationInfo& info) { m_InterpolatedBodies.PushBack(info.node); }

    // The player-loop hooks.
    void FixedUpdate();
    void TimeStoppedUpdate();
    void ResetInterpolatedTransforms();
    void Interpolate();
    // The cloth step (ClothStep.cpp): starts one job per cloth scene, then waits.
    void BeginClothUpdate();
    void EndClothUpdate();

    // The report objects of the main scene, bound to the record lists, and
    // the dispatch of the records after a step (ContactMessages.cpp).
    void SetupReports();
    void ReleaseReports();
    void ProcessRecordedReports();

    // Queries of the main scene (PhysicsQueries.cpp): rays of unit direction,
    // +infinity for unbounded; every answer is false without a scene.
    bool RaycastTest(const Ray& ray, float distance, int layerMask) const;
    bool Raycast(const Ray& ray, float distance, RaycastHit& hit, int layerMask) const;
    // In the kit's order, not nearest first; the list is reused by the next call.
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float distance, int layerMask);
    // A sphere cast when the two points meet.
    bool CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius, const Vector3f& direction,
                     float distance, RaycastHit& hit, int layerMask) const;
    bool CheckSphere(const Vector3f& center, float radius, int layerMask) const;
    bool CheckCapsule(const Vector3f& point1, const Vector3f& point2, float radius, int layerMask) const;

    Vector3f m_Gravity{0.0f, -9.81f, 0.0f};
    bool m_RaycastsHitTriggers = true;
    bool m_ColliderTransformMessages = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    PhysicMaterial* m_DefaultMaterialObject = nullptr;
    int m_SolverIterationCount = 6;
    std::vector<int> m_ColliderClassIDs;
    OwnerList<InterpolationInfo> m_InterpolatedBodies;
    std::array<OwnerList<Rigidbody>, kDepthListCount> m_SortedBodies;
    std::vector<uint32_t> m_LayerCollisionMatrix;
    std::vector<TriggerRecord> m_TriggerRecords;
    ContactRecordList m_ContactRecords;
    std::vector<JointBreakRecord> m_JointBreakRecords;
    std::vector<RaycastHit> m_RaycastAllHits;
    float m_ClothDeltaTime = 0.0f;
    int m_ClothJobGroup = -1;
    std::vector<ClothSceneJob> m_ClothJobs; // the running cloth step's jobs' data

private:
    std::unique_ptr<TriggerMessage> m_TriggerReport;
    std::unique_ptr<ContactMessage> m_ContactReport;
    std::unique_ptr<BrokenJointMessage> m_JointReport;

    void SetTransformMessageSupport(int classID, bool enabled);
    void WriteBack(Rigidbody& body);
    void InterpolateBody(InterpolationInfo& info, float elapsed, float t);
};

PhysicsManager& GetPhysicsManager();
PhysicsManager* GetPhysicsManagerIfExists();

// The kit's objects; null without an SDK.
PhysicsKit::SDK* GetPhysicsSDK();
PhysicsKit::Scene* GetMainPhysicsScene();
PhysicsKit::Scene* GetInactivePhysicsScene();
// Builds the main scene (and the inactive one once) with their groups.
void CreatePhysicsScenes();
// After a level unload that left the main scene empty: new scenes, and new
// kit materials for every loaded physic material.
void RecreatePhysicsSceneIfEmpty();

// The player-loop entries; each does nothing without a manager or an SDK.
void PhysicsFixedUpdate();
void PhysicsInterpolate();
void PhysicsTimeStoppedUpdate();
void PhysicsResetInterpolatedTransforms();
