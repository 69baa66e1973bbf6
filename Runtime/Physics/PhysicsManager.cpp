/*
 * Owns the physics kit for the whole process and drives it each frame. The SDK and its scenes sit
 * in gPhysics, which the class callbacks fill and empty, while the manager object carries the
 * settings and the lists of bodies. A fixed step saves the old poses, simulates, writes the new
 * poses to the transforms and then delivers the recorded contact reports; between steps,
 * Interpolate moves transforms to in-between poses. The SDK may have failed to load, so a null SDK
 * or main scene is a normal state that the methods test for.
 */
#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Application/SystemInfo.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Physics/ContactMessages.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsRaycast.h"
#include "Runtime/Physics/PhysicsKitServices.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
constexpr int kColliderClassID = 56;
// The kit keeps both sleep thresholds squared, while the manager stores plain velocities; Transfer
// converts in both directions.
constexpr int kSleepLinearParameter = PhysicsKit::kDefaultSleepLinearVelocitySquared;
constexpr int kSleepAngularParameter = PhysicsKit::kDefaultSleepAngularVelocitySquared;
constexpr int kUnknownKitParameter = 98;
constexpr uint32_t kSceneFlags = 64;

// Lives outside PhysicsManager because the class callbacks create and release it independently of
// any manager object.
struct PhysicsModule
{
    PhysicsKit::SDK* sdk = nullptr;
    PhysicsKit::Scene* main = nullptr;
    PhysicsKit::Scene* inactive = nullptr;
    // One slot per possible cloth scene; a slot stays null until GetClothScene needs it.
    std::vector<PhysicsKit::Scene*> clothScenes;
    ErrorStream stream;
    // The SDK holds the addresses of this and of stream, so both must outlive it.
    PhysicsKitAllocator allocator;
    std::unique_ptr<PhysicsRaycast> raycast;
};

PhysicsModule gPhysics;


PhysicsKit::SceneDesc PhysicsSceneDesc()
{
    PhysicsKit::SceneDesc desc;
    desc.maxTimestep = 1.0f / 60.0f;
    desc.maxIter = 8;
    desc.flags = kSceneFlags;
    return desc;
}

// A scene created by the manager: gravity down, one step per simulate call.
PhysicsKit::Scene* CreateSteppedScene()
{
    PhysicsKit::Scene* scene = gPhysics.sdk->CreateScene(PhysicsSceneDesc());
    // A starting value. PhysicsManager::SetGravity replaces it in the main scene once the manager
    // awakes.
    scene->SetGravity({0.0f, -9.81f, 0.0f});
    scene->SetTiming(1.0f, 8, PhysicsKit::kTimeStepVariable);
    return scene;
}

void ReleaseClothScenes()
{
    for (PhysicsKit::Scene*& scene : gPhysics.clothScenes)
        if (scene != nullptr)
        {
            // Must come before the release, while the scene and its cloths still exist.
            ForgetClothsOfScene(*scene);
            gPhysics.sdk->ReleaseScene(*scene);
            // The slot itself stays, so GetClothScene can fill it again later.
            scene = nullptr;
        }
}

struct SavedMaterial
{
    PhysicMaterial* material;
    PhysicsKit::MaterialDesc desc;
};

// Releases the kit material of each PhysicMaterial and returns what is needed to make it again. It
// has to run while the main scene is still set, since MainThreadCleanup releases through that
// scene.
std::vector<SavedMaterial> DetachPhysicMaterials()
{
    std::vector<SavedMaterial> saved;
    std::vector<Object*> materials;
    Object::FindObjectsOfType(PhysicMaterial::kClassID, &materials, false);
    for (Object* object : materials)
    {
        PhysicMaterial* material = static_cast<PhysicMaterial*>(object);
        if (material->GetKitMaterial() == nullptr)
            continue;
        // Copy the values first: the next call releases the kit material and clears the pointer.
        saved.push_back({material, material->GetKitMaterial()->SaveToDesc()});
        material->MainThreadCleanup();
    }
    return saved;
}

// Missing rows are filled with ones, so layers that older data does not know collide with
// everything. A matrix of 8 rows gains 24 such rows; one that already has 32 is left alone.
void PadLayerMatrix(std::vector<uint32_t>& matrix)
{
    if (matrix.size() < size_t(PhysicsManager::kLayerCount))
        matrix.resize(size_t(PhysicsManager::kLayerCount), 0xFFFFFFFFu);
}
} // namespace

PhysicsKit::SDK* GetPhysicsSDK() { return gPhysics.sdk; }
std::vector<PhysicsKit::Scene*>& GetClothSceneSlots() { return gPhysics.clothScenes; }

// Picks the cloth scene with the fewest particles. A scene without any wins at once, and an unused
// slot is filled only when the slots before it are all occupied. With loads 300, 120 and an empty
// slot, the third scene is created and returned; with 300, 120 and 200 the second is chosen. The
// result is null without an SDK or without slots.
PhysicsKit::Scene* GetClothScene()
{
    if (gPhysics.sdk == nullptr)
        return nullptr;
    PhysicsKit::Scene* best = nullptr;
    uint32_t bestLoad = 0;
    for (PhysicsKit::Scene*& slot : gPhysics.clothScenes)
    {
        if (slot == nullptr)
            slot = CreateSteppedScene();
        if (slot->GetClothCount() == 0)
            return slot;
        uint32_t load = 0;
        for (int i = 0; i < slot->GetClothCount(); ++i)
            load += slot->GetCloth(i)->GetNumberOfParticles();
        if (load == 0)
            return slot;
        // The strict comparison leaves a tie with the earlier slot.
        if (best == nullptr || load < bestLoad)
        {
            best = slot;
            bestLoad = load;
        }
    }
    return best;
}

namespace
{
bool AnyClothScene()
{
    for (PhysicsKit::Scene* scene : gPhysics.clothScenes)
        if (scene != nullptr && scene->GetClothCount() != 0)
            return true;
    return false;
}
} // namespace
PhysicsKit::Scene* GetMainPhysicsScene() { return gPhysics.main; }
PhysicsKit::Scene* GetInactivePhysicsScene() { return gPhysics.inactive; }

void CreatePhysicsScenes()
{
    if (gPhysics.sdk == nullptr)
        return;
    // The inactive scene survives a re-creation of the main one, so it is made only the first
    // time.
    if (gPhysics.inactive == nullptr)
        gPhysics.inactive = gPhysics.sdk->CreateScene(PhysicsSceneDesc());
    gPhysics.main = CreateSteppedScene();
    // This overwrites the slots without releasing anything, so a caller that replaces the scenes
    // must run ReleaseClothScenes first.
    gPhysics.clothScenes.assign(size_t(ClothSceneSlotCount(SystemInfo::GetProcessorCount())), nullptr);
    // Actor groups 0, 1, 2: no reports, start and end of touch, also while touching.
    const uint32_t reports[] = {0, PhysicsKit::kNotifyOnStartTouch | PhysicsKit::kNotifyOnEndTouch,
                                PhysicsKit::kNotifyOnStartTouch | PhysicsKit::kNotifyOnEndTouch |
                                    PhysicsKit::kNotifyOnTouch};
    // A pair gets the reports of both its groups: groups 0 and 2 together report start, end and
    // ongoing touch, and only the pair 0 and 0 reports nothing.
    for (uint16_t i = 0; i < 3; ++i)
        for (uint16_t j = 0; j < 3; ++j)
            gPhysics.main->SetActorGroupPairFlags(i, j, reports[i] | reports[j]);
    gPhysics.main->SetGroupCollisionFlag(3, 3, false);
    // Kit materials are addressed by index, so keep these two creations in order and ahead of
    // those for any PhysicMaterial.
    gPhysics.main->CreateMaterial(PhysicsKit::MaterialDesc());
    PhysicsKit::MaterialDesc wheel;
    wheel.flags = PhysicsKit::kMaterialDisableFriction;
    gPhysics.main->CreateMaterial(wheel);
}

// Swaps the main scene for a fresh one, but only when no actor, static shape, joint or cloth is
// left. Materials are the one thing that may remain, so they are saved, detached and created again
// in the new scene.
void RecreatePhysicsSceneIfEmpty()
{
    PhysicsKit::Scene* main = gPhysics.main;
    // Cloths that outlived the level keep their scenes.
    if (gPhysics.sdk == nullptr || main == nullptr || main->GetActorCount() != 0 || main->GetStaticShapeCount() != 0 ||
        main->GetJointCount() != 0 || main->GetClothCount() != 0 || AnyClothScene())
        return;
    const std::vector<SavedMaterial> saved = DetachPhysicMaterials();
    ReleaseClothScenes();
    gPhysics.sdk->ReleaseScene(*main);
    gPhysics.main = nullptr;
    CreatePhysicsScenes();
    for (const SavedMaterial& entry : saved)
    {
        PhysicsKit::Material* material = gPhysics.main->CreateMaterial(entry.desc);
        if (material == nullptr)
        {
            ErrorString(std::string("Invalid physics material ") + entry.material->GetName());
            // Same outcome as a refused material in AwakeFromLoad: shapes use kit material 0.
            entry.material->SetKitMaterial(nullptr, 0);
            continue;
        }
        // The index may differ from the old one. Setting the pointer before AwakeFromLoad makes
        // that call update this kit material instead of creating a second one.
        entry.material->SetKitMaterial(material, material->GetMaterialIndex());
        entry.material->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    if (PhysicsManager* manager = GetPhysicsManagerIfExists())
    {
        // Report setup, gravity, layer flags and the default material all went with the old scene
        // and are applied again here.
        manager->SetupReports();
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
}

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Done before the SDK test, so the matrix has its full 32 rows even when physics could not be
    // loaded.
    m_LayerCollisionMatrix.assign(size_t(kLayerCount), 0xFFFFFFFFu);
    if (gPhysics.sdk == nullptr)
        return;
    gPhysics.sdk->SetParameter(PhysicsKit::kMinSeparationForPenalty, 0.01f);
    gPhysics.sdk->SetParameter(PhysicsKit::kContinuousCollisionDetection, 1.0f);
    gPhysics.sdk->SetParameter(PhysicsKit::kSkinWidth, 0.01f);
    SetupDefaultMaterial();
    SetupReports();
    // These are the classes whose transform messages are switched off during write-back and
    // interpolation.
    Object::FindAllDerivedClasses(kColliderClassID, m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager()
{
    ReleaseReports();
    // The linked nodes are passed in from outside, so the lists are emptied before they are
    // destroyed with the manager.
    for (auto& list : m_SortedBodies)
        list.Clear();
    m_InterpolatedBodies.Clear();
}

void PhysicsManager::RegisterClass() { RegisterObjectClass<PhysicsManager>("PhysicsManager", false); }

void PhysicsManager::InitializeClass()
{
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    gPhysics.raycast = std::make_unique<PhysicsRaycast>();
    // Installed before the SDK is created, so the interface is there even if the SDK fails to
    // load.
    SetRaycastInterface(gPhysics.raycast.get());
    gPhysics.sdk = PhysicsKit::CreatePhysicsSDK(PhysicsKit::kSDKVersion, &gPhysics.allocator, &gPhysics.stream,
                                                PhysicsKit::SDKDesc());
    if (gPhysics.sdk == nullptr)
        ErrorString("Couldn't load physics");
    if (!PhysicsKit::InitCooking(nullptr, &gPhysics.stream))
        ErrorString("Couldn't load physics ");
    if (gPhysics.sdk == nullptr)
        return;
    gPhysics.sdk->SetParameter(kUnknownKitParameter, 0.0f);
    CreatePhysicsScenes();
    CreateControllerManager();
}

// Takes the module down while the SDK is still alive: first whatever refers to the scenes, then
// the SDK together with them.
void PhysicsManager::CleanupClass()
{
    // Leaves the interface alone if another implementation has been installed meanwhile.
    if (GetRaycastInterface() == gPhysics.raycast.get())
        SetRaycastInterface(nullptr);
    gPhysics.raycast.reset();
    PhysicsKit::CloseCooking();
    if (gPhysics.sdk == nullptr)
        return;
    DestroyControllerManager();
    // The saved descriptions are not wanted here. The call is made so that no PhysicMaterial keeps
    // a pointer to a kit material that goes with the SDK.
    DetachPhysicMaterials();
    ReleaseClothScenes();
    gPhysics.clothScenes.clear();
    if (gPhysics.main != nullptr)
        ForgetClothsOfScene(*gPhysics.main);
    PhysicsKit::ReleasePhysicsSDK(gPhysics.sdk); // releases every scene
    gPhysics.sdk = nullptr;
    // Later calls see null and return early, among them the cleanup of materials destroyed after
    // this point.
    gPhysics.main = gPhysics.inactive = nullptr;
}

template<class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PhysicsKit::SDK* sdk = gPhysics.sdk;
    // Several settings live in the SDK and not in members, so they are fetched into locals,
    // transferred, and put back after a read. The fallbacks stand in when there is no SDK, for
    // example 0.0225, whose root gives a sleep velocity of 0.15.
    auto parameter = [sdk](int index, float fallback) { return sdk ? sdk->GetParameter(index) : fallback; };
    // The kit's threshold is negative and the stored one positive: -2 is stored as 2 and negated
    // again after a read.
    float bounceThreshold = -parameter(PhysicsKit::kBounceThreshold, -2.0f);
    float sleepVelocity = std::sqrt(std::max(0.0f, parameter(kSleepLinearParameter, 0.0225f)));
    float sleepAngularVelocity = std::sqrt(std::max(0.0f, parameter(kSleepAngularParameter, 0.0196f)));
    float maxAngularVelocity = parameter(PhysicsKit::kMaxAngularVelocity, 7.0f);
    float minPenetration = parameter(PhysicsKit::kMinSeparationForPenalty, 1.0f);
    int solverIterations = m_SolverIterationCount;

    transfer.Transfer(m_Gravity, "m_Gravity", TransferMetaFlags(0x800));
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", TransferMetaFlags(0x800));
    transfer.Transfer(bounceThreshold, "m_BounceThreshold");
    transfer.Transfer(sleepVelocity, "m_SleepVelocity");
    transfer.Transfer(sleepAngularVelocity, "m_SleepAngularVelocity");
    transfer.Transfer(maxAngularVelocity, "m_MaxAngularVelocity");
    transfer.Transfer(minPenetration, "m_MinPenetrationForPenalty");
    transfer.Transfer(solverIterations, "m_SolverIterationCount");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    // Pads the stream after the preceding field, so that the matrix starts on an aligned position.
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kHideInEditorMetaFlag);

    if constexpr (TransferFunction::IsReading())
    {
        // Stored data may hold fewer rows than there are layers, and ApplyLayerCollisionMatrix
        // indexes all of them.
        PadLayerMatrix(m_LayerCollisionMatrix);
        if (sdk == nullptr)
            return;
        sdk->SetParameter(PhysicsKit::kBounceThreshold, -bounceThreshold);
        sdk->SetParameter(kSleepLinearParameter, sleepVelocity * sleepVelocity);
        sdk->SetParameter(kSleepAngularParameter, sleepAngularVelocity * sleepAngularVelocity);
        sdk->SetParameter(PhysicsKit::kMaxAngularVelocity, maxAngularVelocity);
        sdk->SetParameter(PhysicsKit::kMinSeparationForPenalty, minPenetration);
        // A stored 0 becomes 1 and a stored 250 becomes 100.
        m_SolverIterationCount = std::clamp(solverIterations, 1, 100);
    }
}

void PhysicsManager::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicsManager::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicsManager::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void PhysicsManager::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void PhysicsManager::Reset()
{
    Super::Reset();
    // The matrix always has its 32 rows, so the layer tests never read past it.
    PadLayerMatrix(m_LayerCollisionMatrix);
    if (gPhysics.sdk == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_SolverIterationCount = 6;
    gPhysics.sdk->SetParameter(PhysicsKit::kMinSeparationForPenalty, 0.01f);
}

void PhysicsManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (gPhysics.sdk == nullptr)
        return;
    // Transfer only fills the members; this call and the next push them into the main scene.
    SetGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    // Kit material 0 is shared, so only the manager registered in the context may set it.
    if (GetManagerPtrFromContext(ManagerContext::kPhysicsManager) == this)
        SetupDefaultMaterial();
}

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    // Stored even without a scene, so that AwakeFromLoad can apply it to one created later.
    m_Gravity = gravity;
    if (gPhysics.main != nullptr)
        gPhysics.main->SetGravity(ToKit(gravity));
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    if (gPhysics.main == nullptr)
        return;
    // Only the upper half of the matrix is read: bit 5 of row 2 decides whether layers 2 and 5
    // collide, and bit 2 of row 5 is ignored. Code that edits the matrix has to set the bit in the
    // row of the lower layer.
    for (uint16_t i = 0; i < kLayerCount; ++i)
        for (uint16_t j = i; j < kLayerCount; ++j)
            gPhysics.main->SetGroupCollisionFlag(i, j, (m_LayerCollisionMatrix[i] >> j) & 1u);
}

void PhysicsManager::SetupDefaultMaterial()
{
    if (gPhysics.main == nullptr)
        return;
    // PhysicMaterial::AwakeFromLoad compares itself with this pointer to know when its changes
    // must also reach kit material 0.
    m_DefaultMaterialObject = m_DefaultMaterial;
    PhysicsKit::Material* fallback = gPhysics.main->GetMaterialFromIndex(0);
    if (m_DefaultMaterialObject != nullptr)
    {
        fallback->LoadFromDesc(m_DefaultMaterialObject->BuildKitDesc());
        return;
    }
    // With no material assigned, the friction is 0.6, not the 0.4 a new PhysicMaterial starts
    // with.
    PhysicsKit::MaterialDesc desc;
    desc.dynamicFriction = 0.6f;
    desc.staticFriction = 0.6f;
    fallback->LoadFromDesc(desc);
}

void PhysicsManager::SetTransformMessageSupport(int classID, bool enabled)
{
    // Support is switched per class, so this affects every object of the class and must be undone
    // after use.
    Ruvov::GameObject::GetMessageHandler().SetMessageSupported(classID, kOnTransformChanged.messageID, enabled);
}

void PhysicsManager::SetColliderTransformMessagesEnabled(bool enabled)
{
    for (int classID : m_ColliderClassIDs)
        SetTransformMessageSupport(classID, enabled);
    m_ColliderTransformMessages = enabled;
}

// Files a body under its depth in the hierarchy, so that FixedUpdate can visit parents before
// their children.
void PhysicsManager::SortRigidbody(int depth, OwnerListNode<Rigidbody>& node)
{
    // The last list collects everything from its own depth downwards. Bodies in it are still
    // written back, but no longer in order of depth.
    if (depth >= kDepthListCount - 1)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthListCount - 1;
    }
    m_SortedBodies[size_t(std::max(depth, 0))].PushBack(node);
}

void PhysicsManager::WriteBack(Rigidbody& body)
{
    PhysicsKit::Actor* actor = body.GetActor();
    // A sleeping actor has not moved, and a body driven by its transform takes its pose from
    // there, so writing back would be needless or would work against it.
    if (actor == nullptr || actor->IsSleeping() || body.IsDrivenByTransform())
        return;
    Ruvov::GameObject* gameObject = body.GetGameObjectPtr();
    Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    const PhysicsKit::Pose pose = actor->GetGlobalPose();
    transform->SetPositionAndRotation(FromKit(pose.position), FromKit(pose.rotation));
    if (gameObject->GetSupportedMessages() & Ruvov::kHasNavMeshObstacle)
    {
        const Vector3f velocity = FromKit(actor->GetLinearVelocity());
        // The message carries the address of a local, so a receiver must copy the velocity if it
        // needs it after the call.
        MessageData data = MessageData::Pointer(kOnDidVelocityChange.parameterClassId, &velocity);
        gameObject->SendMessageAny(kOnDidVelocityChange, data);
    }
}

void PhysicsManager::FixedUpdate()
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    if (gPhysics.sdk == nullptr || gPhysics.main == nullptr)
        return;
    m_InterpolatedBodies.ForEach([](InterpolationInfo& info) {
        // Suspends last only until the next fixed step, which starts from a fresh pose.
        info.disabled = 0;
        PhysicsKit::Actor* actor = info.body->GetActor();
        // Mode 1 blends from the pose before the step to the one after it, so the old pose has to
        // be saved before Simulate.
        if (info.body->m_Interpolate == 1 && actor != nullptr)
        {
            const PhysicsKit::Pose pose = actor->GetGlobalPose();
            info.position = FromKit(pose.position);
            info.rotation = FromKit(pose.rotation);
        }
    });
    gPhysics.inactive->FlushCaches();
    gPhysics.main->Simulate(GetTimeManager().GetFixedDeltaTime());
    gPhysics.main->FlushStream();
    // The poses read below are those of the finished step, so the results have to be fetched
    // first.
    gPhysics.main->FetchResults();

    // The transforms are about to be moved to where the kit already has the actors, so the
    // colliders must not react as if something else had moved them.
    SetColliderTransformMessagesEnabled(false);
    // List 0 comes first: moving a parent carries its children along, and their own write-back
    // then puts them at their exact pose.
    for (auto& list : m_SortedBodies)
        list.ForEach([this](Rigidbody& body) { WriteBack(body); });
    // Switched on again before the reports go out, because code that receives them may move
    // transforms that the colliders have to follow.
    SetColliderTransformMessagesEnabled(true);
    ProcessRecordedReports();
}

void PhysicsManager::TimeStoppedUpdate()
{
    if (gPhysics.sdk == nullptr || gPhysics.main == nullptr)
        return;
    // A step of length zero moves nothing but still lets contact reports be gathered, which is why
    // no write-back follows.
    gPhysics.main->Simulate(0.0f);
    gPhysics.main->FlushCaches();
    gPhysics.main->FlushStream();
    gPhysics.main->FetchResults();
    ProcessRecordedReports();
}

void PhysicsManager::ResetInterpolatedTransforms()
{
    if (gPhysics.sdk == nullptr)
        return;
    m_InterpolatedBodies.ForEach([](InterpolationInfo& info) {
        PhysicsKit::Actor* actor = info.body->GetActor();
        Ruvov::GameObject* gameObject = info.body->GetGameObjectPtr();
        if (actor == nullptr || actor->IsSleeping() || gameObject == nullptr || gameObject->GetTransform() == nullptr)
            return;
        const PhysicsKit::Pose pose = actor->GetGlobalPose();
        // Returns the transform from its interpolated pose to the actor's. The actor is already
        // there, so no notification is sent.
        gameObject->GetTransform()->SetPositionAndRotationWithoutNotification(FromKit(pose.position),
                                                                             FromKit(pose.rotation));
    });
}

void PhysicsManager::InterpolateBody(InterpolationInfo& info, float elapsed, float t)
{
    PhysicsKit::Actor* actor = info.body->GetActor();
    Ruvov::GameObject* gameObject = info.body->GetGameObjectPtr();
    if (info.disabled || actor == nullptr || actor->IsSleeping() || gameObject == nullptr ||
        gameObject->GetTransform() == nullptr)
        return;
    const PhysicsKit::Pose pose = actor->GetGlobalPose();
    const Vector3f position = FromKit(pose.position);
    const Quaternionf rotation = FromKit(pose.rotation);
    Vector3f newPosition;
    Quaternionf newRotation;
    // Mode 2 extrapolates past the last step by the body's velocity; otherwise the pose is blended
    // between the last two steps.
    if (info.body->m_Interpolate == 2)
    {
        // At 5 units per second and 0.01 seconds after the step, the body is shown 0.05 units
        // ahead.
        newPosition = position + FromKit(actor->GetLinearVelocity()) * elapsed;
        const Vector3f w = FromKit(actor->GetAngularVelocity());
        const float speed = Magnitude(w);
        Quaternionf step = Quaternionf::identity();
        // Below this speed the axis cannot be computed reliably, so the rotation is left as it is.
        if (speed > 1e-5f)
        {
            // A quaternion holds half the angle: 2 radians per second over 0.01 seconds turn by
            // 0.02, so half is 0.01.
            const float half = speed * elapsed * 0.5f;
            const Vector3f axis = w / speed * std::sin(half);
            step = Quaternionf(axis.x, axis.y, axis.z, std::cos(half));
            const float length = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z + step.w * step.w);
            step = length < 1e-5f ? Quaternionf::identity()
                                  : Quaternionf(step.x / length, step.y / length, step.z / length, step.w / length);
        }
        // Multiplied from the left because the turn is about a world axis, not one of the body's
        // own.
        newRotation = step * rotation;
    }
    else
    {
        // With t at 0.25 the body is a quarter of the way from the saved pose to the current one,
        // so it is shown up to one step behind the simulation.
        newPosition = info.position * (1.0f - t) + position * t;
        newRotation = Slerp(info.rotation, rotation, t);
    }
    gameObject->GetTransform()->SetPositionAndRotation(newPosition, newRotation);
}

void PhysicsManager::Interpolate()
{
    if (gPhysics.sdk == nullptr || m_InterpolatedBodies.IsEmpty())
        return;
    for (int classID : m_ColliderClassIDs)
        SetTransformMessageSupport(classID, false);
    // Rigidbodies are muted as well as colliders, because an interpolated pose is for display and
    // must not be taken for a move of the body. Nothing may return before both are switched on
    // again below.
    SetTransformMessageSupport(Rigidbody::kClassID, false);
    const TimeManager& time = GetTimeManager();
    const float elapsed = float(time.GetCurTime() - time.GetFixedTime());
    const float fixedDelta = time.GetFixedDeltaTime();
    // With a step of 0.02, an elapsed time of 0.005 gives 0.25 and one of 0.03 is held at 1. A
    // step of zero avoids the division and shows the current pose.
    const float t = fixedDelta > 0.0f ? std::clamp(elapsed / fixedDelta, 0.0f, 1.0f) : 1.0f;
    m_InterpolatedBodies.ForEach([&](InterpolationInfo& info) { InterpolateBody(info, elapsed, t); });
    for (int classID : m_ColliderClassIDs)
        SetTransformMessageSupport(classID, true);
    SetTransformMessageSupport(Rigidbody::kClassID, true);
}

// For callers that know a manager exists; the variant below returns a pointer to test instead.
PhysicsManager& GetPhysicsManager()
{
    return static_cast<PhysicsManager&>(GetManagerFromContext(ManagerContext::kPhysicsManager));
}

PhysicsManager* GetPhysicsManagerIfExists()
{
    return static_cast<PhysicsManager*>(GetManagerPtrFromContext(ManagerContext::kPhysicsManager));
}

// This and the functions after it can be called without a manager in the context, and then do
// nothing.
void PhysicsFixedUpdate()
{
    if (PhysicsManager* manager = GetPhysicsManagerIfExists())
        manager->FixedUpdate();
}

void PhysicsInterpolate()
{
    if (PhysicsManager* manager = GetPhysicsManagerIfExists())
        manager->Interpolate();
}

void PhysicsTimeStoppedUpdate()
{
    if (PhysicsManager* manager = GetPhysicsManagerIfExists())
        manager->TimeStoppedUpdate();
}

void PhysicsResetInterpolatedTransforms()
{
    if (PhysicsManager* manager = GetPhysicsManagerIfExists())
        manager->ResetInterpolatedTransforms();
}
