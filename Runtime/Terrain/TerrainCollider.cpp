/*
 * Builds the physics shapes that let objects collide with a terrain and takes them down again.
 * Create makes the height-field shape, joins the heightmap's user list and, in a playing world,
 * adds one capsule actor for each usable tree. Cleanup undoes all three, and Create runs it first,
 * so calling Create again replaces the old shapes. m_UserOf remembers the heightmap that was
 * joined, because m_TerrainData may already name another asset by the time the collider leaves.
 */
#include "Runtime/Terrain/TerrainCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
// Lower bound for capsule radius and height, so a tree scaled to zero still gives a shape with
// positive dimensions.
constexpr float kMinTreeCapsuleSize = 0.00001f;
}

void TerrainCollider::RegisterClass() { RegisterObjectClass<TerrainCollider>("TerrainCollider", false); }

void TerrainCollider::InitializeClass()
{
    // The handler is a captureless function shared by all instances; the receiver arrives as a
    // plain Object and the flags as the message's integer value.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTerrainChanged,
        [](Object* receiver, int, MessageData& data) {
            static_cast<TerrainCollider*>(receiver)->OnTerrainChanged(int(data.value));
        },
        kIntParameter);
}

TerrainCollider::~TerrainCollider()
{
    // Both calls undo what this class added itself. Without the second, the heightmap's user list
    // would keep a pointer to a destroyed collider.
    ReleaseTreeColliders();
    LeaveHeightmap();
}

template<class TransferFunction> void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

void TerrainCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void TerrainCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void TerrainCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void TerrainCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void TerrainCollider::Create(Rigidbody* ignore)
{
    Cleanup();
    TerrainData* terrainData = m_TerrainData;
    ITerrainManager* terrains = GetITerrainManager();
    // Returning here leaves the collider without shapes, since the old ones are already gone.
    if (terrainData == nullptr || terrains == nullptr)
        return;
    Heightmap& heightmap = terrainData->GetHeightmap();
    NxHeightField* field = terrains->GetNxHeightField(heightmap);
    if (field == nullptr)
        return;
    PhysicsKit::ShapeDesc desc;
    desc.type = PhysicsKit::kShapeHeightField;
    desc.heightField = ToKit(field);
    // Makes a stored sample of kMaxHeight come out exactly m_Scale.y high; a sample of half that
    // comes out half as high.
    desc.heightScale = heightmap.m_Scale.y / Heightmap::kMaxHeight;
    desc.rowScale = heightmap.m_Scale.x;
    desc.columnScale = heightmap.m_Scale.z;
    desc.materialIndexHighBits = uint16_t(terrains->GetHeightmapMaterialIndex(heightmap) >> 7);
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    FinalizeCreate(desc, true, ignore);
    if (m_Shape == nullptr)
        return;
    // Joined only once the shape exists. The list entry and m_UserOf are set together because
    // LeaveHeightmap relies on m_UserOf alone to find the list.
    heightmap.AddUser(*this);
    m_UserOf = &heightmap;
    if (m_CreateTreeColliders && IsWorldPlaying())
        CreateTreeColliders(*terrainData);
}

// Makes a separate actor per tree and keeps only its shape, from which ReleaseTreeColliders gets
// back to the actor. Relies on Create having checked that the terrain manager exists.
void TerrainCollider::CreateTreeColliders(TerrainData& terrainData)
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = GetTransformPtr();
    if (scene == nullptr || gameObject == nullptr || transform == nullptr)
        return;
    const Vector3f size = GetITerrainManager()->GetHeightmapSize(terrainData.GetHeightmap());
    const Vector3f origin = transform->GetPosition();
    const uint32_t messages = gameObject->GetSupportedMessages();
    // The group follows the messages the terrain's game object handles: 2 with collision stay,
    // else 1 with enter or exit, else 0.
    const uint16_t actorGroup =
        messages & Ruvov::kHasCollisionStay ? 2 : (messages & Ruvov::kHasCollisionEnterExit ? 1 : 0);
    const std::vector<TreePrototype>& prototypes = terrainData.GetTreeDatabase().GetTreePrototypes();
    for (const TreeInstance& tree : terrainData.GetTreeDatabase().GetInstances())
    {
        // Trees whose prototype index is outside the list get no collider, nor do those whose
        // prefab is gone or has no capsule.
        if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
            continue;
        Ruvov::GameObject* prefab = prototypes[size_t(tree.index)].prefab;
        const CapsuleCollider* capsule = prefab != nullptr ? prefab->QueryComponent<CapsuleCollider>() : nullptr;
        if (capsule == nullptr)
            continue;
        const float w = tree.widthScale, k = tree.heightScale;
        PhysicsKit::ShapeDesc shape;
        shape.type = PhysicsKit::kShapeCapsule;
        shape.radius = std::max(kMinTreeCapsuleSize, std::fabs(w) * capsule->m_Radius);
        // The kit's height leaves out the two round caps, so twice the scaled radius is taken off.
        // Radius 0.5 and height 2 at scale 1 give 2 - 1 = 1; at width scale 2 the result is 2 - 2
        // = 0, which is raised to the minimum.
        shape.height = std::max(kMinTreeCapsuleSize, std::max(kMinTreeCapsuleSize, std::fabs(k * capsule->m_Height)) -
                                                         2.0f * std::fabs(w) * capsule->m_Radius);
        // The layer comes from the tree's prefab, while the material index and user data come from
        // this terrain collider.
        shape.group = uint16_t(prefab->GetLayer());
        shape.materialIndex = uint16_t(GetMaterialIndex());
        shape.userData = this;
        PhysicsKit::ActorDesc actor;
        actor.shapes.push_back(shape);
        actor.group = actorGroup;
        // Tree positions are fractions of the terrain size. With x = 0.25, a size of 1000 and an
        // origin of 100, the tree stands at 350, plus the capsule's centre offset scaled like the
        // tree.
        actor.globalPose.position = ToKit(Vector3f(tree.position.x * size.x + origin.x + capsule->m_Center.x * w,
                                                   tree.position.y * size.y + origin.y + capsule->m_Center.y * k,
                                                   tree.position.z * size.z + origin.z + capsule->m_Center.z * w));
        PhysicsKit::Actor* made = scene->CreateActor(actor);
        if (made == nullptr)
        {
            ErrorString("Could not create tree colliders. Maybe there are more Trees then the physics kit can handle?");
            // One failure gives up all tree capsules, including those already made, but the height
            // field stays.
            ReleaseTreeColliders();
            return;
        }
        m_TreeShapes.push_back(made->GetShapes().front().get());
    }
}

void TerrainCollider::ReleaseTreeColliders()
{
    // Without a scene there is nothing to release the actors from, so only the list is emptied.
    if (PhysicsKit::Scene* scene = GetMainPhysicsScene())
        for (PhysicsKit::Shape* shape : m_TreeShapes)
            scene->ReleaseActor(shape->GetActor());
    m_TreeShapes.clear();
}

void TerrainCollider::LeaveHeightmap()
{
    // Null when never joined, already left, or cleared through ForgetHeightmap, so repeated calls
    // do nothing.
    if (m_UserOf != nullptr)
        m_UserOf->RemoveUser(*this);
    m_UserOf = nullptr;
}

void TerrainCollider::Cleanup()
{
    Super::Cleanup();
    ReleaseTreeColliders();
    LeaveHeightmap();
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> terrainData)
{
    if (terrainData == m_TerrainData)
        return;
    // Assigned before Create on purpose: the Cleanup inside it leaves the old heightmap through
    // m_UserOf, not through this reference.
    m_TerrainData = terrainData;
    Create(nullptr);
}

void TerrainCollider::OnTerrainChanged(int flags)
{
    // An equality test, not a bit test: the flag combined with others does not trigger the
    // cleanup.
    if (flags == kTerrainChangedWillBeDestroyed)
        Cleanup();
}

void TerrainCollider::TransformChanged(int mask)
{
    Super::TransformChanged(mask);
    if (m_Shape != nullptr)
        FetchPoseFromTransform();
}

void TerrainCollider::FetchPoseFromTransform()
{
    Transform* transform = GetTransformPtr();
    if (m_Shape == nullptr || transform == nullptr)
        return;
    PhysicsKit::Pose pose;
    pose.position = ToKit(transform->GetPosition());
    m_Shape->SetGlobalPose(pose);
}
