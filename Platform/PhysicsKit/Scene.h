#pragma once
// A scene: one Bullet world, stepped by exactly the time given; the 32x32
// shape-group matrix filters which actors may touch; the actor-group pair
// flags and the timing are kept for the contact reports and read back.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/Cloth.h"
#include "Platform/PhysicsKit/ClothDesc.h"
#include "Platform/PhysicsKit/ContactReport.h"
#include "Platform/PhysicsKit/JointDesc.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/SceneQueries.h"

class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace PhysicsKit
{
class SDK;
class ContactTracker;
class Joint;

enum TimeStepMethod
{
    kTimeStepFixed = 0,
    kTimeStepVariable = 1
};

struct SceneDesc
{
    Vec3 gravity;
    float maxTimestep = 1.0f / 60.0f;
    int maxIter = 8;
    int timeStepMethod = kTimeStepFixed;
    uint32_t flags = 0; // stored
    bool IsValid() const;
};

class Scene
{
public:
    Scene(SDK& sdk, const SceneDesc& desc);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SDK& GetSDK() const { return m_SDK; }
    uint32_t GetFlags() const { return m_Flags; }
    void SetGravity(const Vec3& gravity);
    Vec3 GetGravity() const { return m_Gravity; }
    void SetTiming(float maxTimestep, int maxIter, int method);
    void GetTiming(float& maxTimestep, int& maxIter, int& method) const;

    // Advances by exactly the given time in one step; a zero step runs the
    // collision detection alone, so contacts are still found. The installed
    // reports hear this step's contacts and trigger overlaps before it returns.
    void Simulate(float elapsedTime);

    // The report objects (null: none); the scene does not own them.
    void SetUserContactReport(UserContactReport* report) { m_ContactReport = report; }
    UserContactReport* GetUserContactReport() const { return m_ContactReport; }
    void SetUserTriggerReport(UserTriggerReport* report) { m_TriggerReport = report; }
    UserTriggerReport* GetUserTriggerReport() const { return m_TriggerReport; }
    void SetUserNotify(UserNotify* notify) { m_UserNotify = notify; }
    UserNotify* GetUserNotify() const { return m_UserNotify; }
    // An actor's shape is going: its overlaps end without a report.
    void ShapeReleased(const Shape& shape);
    void FlushStream() {}
    // Results are ready when Simulate returns; kept for the callers' order.
    bool FetchResults() { return true; }
    void FlushCaches() {}

    // Refused descriptions answer null (and report an invalid parameter).
    Actor* CreateActor(const ActorDesc& desc);
    void ReleaseActor(Actor& actor);
    int GetActorCount() const { return int(m_Actors.size()); }
    template<class Visit> void ForEachActor(Visit visit) const
    {
        for (const auto& actor : m_Actors)
            visit(*actor);
    }
    int GetStaticShapeCount() const;
    int GetJointCount() const { return int(m_Joints.size()); }
    // Refused descriptions answer null (and report an invalid parameter).
    Joint* CreateJoint(const D6JointDesc& desc);
    Joint* CreateJoint(const RevoluteJointDesc& desc);
    Joint* CreateJoint(const DistanceJointDesc& desc);
    // A joint this scene does not hold is ignored.
    void ReleaseJoint(Joint& joint);
    // Cloths: soft bodies of this scene's soft-rigid world. Refused
    // descriptions answer null (and report an invalid parameter).
    Cloth* CreateCloth(const ClothDesc& desc);
    // A cloth this scene does not hold is ignored.
    void ReleaseCloth(Cloth& cloth);
    int GetClothCount() const { return int(m_Cloths.size()); }
    Cloth* GetCloth(int index) const { return m_Cloths[size_t(index)].get(); }

    void SetGroupCollisionFlag(uint16_t a, uint16_t b, bool collide);
    bool GetGroupCollisionFlag(uint16_t a, uint16_t b) const;
    void SetActorGroupPairFlags(uint16_t a, uint16_t b, uint32_t flags);
    uint32_t GetActorGroupPairFlags(uint16_t a, uint16_t b) const;

    // Material index 0 always exists. Refused descriptions answer null.
    Material* CreateMaterial(const MaterialDesc& desc);
    void ReleaseMaterial(Material& material);
    Material* GetMaterialFromIndex(uint16_t index) const;
    int GetMaterialCount() const;

    // Called when an actor's body changes between static and moving.
    void ReinsertActor(Actor& actor);
    // The SDK's sleep thresholds and angular limit, for new and existing bodies.
    void ApplySDKParameters(Actor& actor) const;

    // Queries (SceneQueries.cpp). A distance of +infinity reaches as far as
    // the scene does.
    bool RaycastAnyShape(const Ray& ray, int shapesType, uint32_t groups, float maxDistance) const;
    bool RaycastClosestShape(const Ray& ray, int shapesType, RaycastHit& hit, uint32_t groups,
                             float maxDistance) const;
    // Every hit in the broad phase's order; answers the number reported.
    int RaycastAllShapes(const Ray& ray, UserRaycastReport& report, int shapesType, uint32_t groups,
                         float maxDistance) const;
    // The capsule from p0 to p1 (a sphere when they meet) moved by motion;
    // the shapes of `ignore` are not hit. A hit may lie up to `penetration`
    // inside a shape (below 0: the world's continuous-collision allowance).
    bool LinearCapsuleSweep(const Vec3& p0, const Vec3& p1, float radius, const Vec3& motion, int shapesType,
                            uint32_t groups, SweepHit& hit, const Actor* ignore = nullptr,
                            float penetration = -1.0f) const;
    bool CheckOverlapSphere(const Vec3& center, float radius, int shapesType, uint32_t groups) const;
    bool CheckOverlapCapsule(const Vec3& p0, const Vec3& p1, float radius, int shapesType, uint32_t groups) const;
    // Up to maxShapes shapes whose world bounds touch the box, solid or not.
    int OverlapAABBShapes(const Vec3& min, const Vec3& max, int shapesType, uint32_t groups, int maxShapes,
                          Shape** shapes) const;

    btDiscreteDynamicsWorld* GetBulletWorld() const { return m_World.get(); }

private:
    SDK& m_SDK;
    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btOverlapFilterCallback> m_Filter;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<ContactTracker> m_Contacts;
    UserContactReport* m_ContactReport = nullptr;
    UserTriggerReport* m_TriggerReport = nullptr;
    UserNotify* m_UserNotify = nullptr;
    template<class Desc> Joint* AddJoint(const Desc& desc);
    void ReportBrokenJoints();

    std::vector<std::unique_ptr<Actor>> m_Actors;
    std::vector<std::unique_ptr<Joint>> m_Joints;
    std::vector<std::unique_ptr<Cloth>> m_Cloths;
    std::vector<std::unique_ptr<Material>> m_Materials; // by index; released ones null
    std::array<uint32_t, kShapeGroupCount> m_GroupCollide;
    std::map<std::pair<uint16_t, uint16_t>, uint32_t> m_PairFlags;
    Vec3 m_Gravity;
    float m_MaxTimestep;
    int m_MaxIter;
    int m_TimeStepMethod;
    uint32_t m_Flags;
};
} // namespace PhysicsKit
