/*
 * Runs a cloth as a Bullet soft body in its scene's world and adds its own limits, sleep and
 * output after each step. The constructor builds nodes, links and faces from the mesh, then puts
 * the body into the world. m_Desc is the shared state: setters write it, and ApplyConfiguration or
 * SceneGravityChanged carries the values over to Bullet. UpdateWorldMembership decides from the
 * sleep state and the static flag whether the body is in the world. Once the world has stepped,
 * AfterStep corrects the particles, judges sleep and fills the host's buffers.
 */
#include "Platform/PhysicsKit/Cloth.h"

#include <algorithm>
#include <cmath>

#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/ClothMesh.h"
#include "Platform/PhysicsKit/SDK.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"

namespace PhysicsKit
{
namespace
{
// Nodes two links apart get a bending link: in a quad of two triangles, it joins the corners
// opposite the shared edge.
constexpr int kBendingDistance = 2;

bool IsFiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool InUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

// The stride is in bytes: entry 3 at stride 16 lies 48 bytes in. Widening to size_t first keeps
// large products from wrapping at 32 bits.
template<class T> const T& StridedEntry(const void* base, uint32_t stride, uint32_t index)
{
    return *reinterpret_cast<const T*>(static_cast<const char*>(base) + size_t(index) * stride);
}

float TriangleArea(const btVector3& a, const btVector3& b, const btVector3& c)
{
    return 0.5f * (b - a).cross(c - a).length();
}

// Tests the axis-aligned bounds, not the shape itself, so a point in the corner of a sphere's box
// counts as inside. With bounds ending at 1 and a margin of 0.5, 1.5 still passes.
bool PointInsideShape(const Shape& shape, const btVector3& point, float margin)
{
    Vec3 min, max;
    shape.GetWorldBounds(min, max);
    return point.x() >= min.x - margin && point.x() <= max.x + margin && point.y() >= min.y - margin &&
           point.y() <= max.y + margin && point.z() >= min.z - margin && point.z() <= max.z + margin;
}
} // namespace

bool ClothDesc::IsValid() const
{
    if (clothMesh == nullptr || !IsFiniteVec(globalPose.position) || !IsFiniteVec(externalAcceleration) ||
        !IsFiniteVec(windAcceleration))
        return false;
    // The negated comparisons also turn down NaN, which a plain less-or-equal test would let
    // through.
    if (!(thickness > 0.0f) || !(density > 0.0f) || !InUnitRange(bendingStiffness) || !(stretchingStiffness > 0.0f) ||
        stretchingStiffness > 1.0f || !InUnitRange(dampingCoefficient) || !InUnitRange(friction) || !(pressure >= 0.0f) ||
        !(tearFactor > 1.0f) || !(collisionResponseCoefficient >= 0.0f) || !InUnitRange(attachmentResponseCoefficient) ||
        !(attachmentTearFactor >= 1.0f) || solverIterations < 1 || !std::isfinite(wakeUpCounter))
        return false;
    const uint32_t points = clothMesh->GetPointCount();
    const uint32_t indices = uint32_t(clothMesh->GetTriangles().size());
    // A buffer is checked only when its pointer is set. A mesh of 4 points and 2 triangles needs
    // room for 4 vertices and 6 indices.
    if (meshData.verticesPosBegin && (meshData.maxVertices < points || meshData.verticesPosByteStride < 12))
        return false;
    if (meshData.verticesNormalBegin && (meshData.maxVertices < points || meshData.verticesNormalByteStride < 12))
        return false;
    if (meshData.indicesBegin && (meshData.maxIndices < indices || meshData.indicesByteStride < 2 ||
                                  !(meshData.flags & kMeshData16BitIndices)))
        return false;
    if (meshData.parentIndicesBegin && (meshData.maxParentIndices < points || meshData.parentIndicesByteStride < 2))
        return false;
    return true;
}

// The soft body keeps a pointer to m_Info, so that is filled in first. The last call gives the
// host the starting pose before any step.
Cloth::Cloth(Scene& scene, const ClothDesc& desc)
    : m_Scene(scene), m_Desc(desc), m_Info(std::make_unique<btSoftBodyWorldInfo>()), m_WakeCounter(desc.wakeUpCounter)
{
    btDiscreteDynamicsWorld* world = scene.GetBulletWorld();
    m_Info->m_broadphase = world->getBroadphase();
    m_Info->m_dispatcher = world->getDispatcher();
    m_Info->m_sparsesdf.Initialize();
    BuildSoftBody();
    SceneGravityChanged();
    UpdateWorldMembership();
    WriteReceiveBuffers();
}

// The world holds a bare pointer, so the body must leave it before m_Body is destroyed. m_Info is
// declared before m_Body and so outlives it.
Cloth::~Cloth()
{
    if (m_InWorld)
        static_cast<btSoftRigidDynamicsWorld*>(m_Scene.GetBulletWorld())->removeSoftBody(m_Body.get());
}

// The pose is baked into the node positions, so the nodes are in world space from the start. The
// mesh needs at least one point, because the address of the first position is taken.
void Cloth::BuildSoftBody()
{
    const ClothMesh& mesh = *m_Desc.clothMesh;
    const std::vector<float>& points = mesh.GetPoints();
    m_MeshVertexCount = mesh.GetPointCount();
    const btTransform pose = ToBullet(m_Desc.globalPose);
    btAlignedObjectArray<btVector3> positions;
    positions.resize(int(m_MeshVertexCount));
    for (uint32_t i = 0; i < m_MeshVertexCount; ++i)
        positions[int(i)] = pose * btVector3(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    m_Body = std::make_unique<btSoftBody>(m_Info.get(), int(m_MeshVertexCount), &positions[0], nullptr);
    const std::vector<uint16_t>& triangles = mesh.GetTriangles();
    float area = 0.0f;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // The last argument skips a link that already exists, so an edge shared by two triangles
        // is not doubled: a quad of two triangles gets 5 links, not 6. Null selects the body's
        // first material.
        m_Body->appendLink(a, b, nullptr, true);
        m_Body->appendLink(b, c, nullptr, true);
        m_Body->appendLink(c, a, nullptr, true);
        m_Body->appendFace(a, b, c);
        area += TriangleArea(positions[a], positions[b], positions[c]);
    }
    // Bending links are found by walking the existing links, so the triangle edges must be in
    // place. The new material lands at index 1, apart from that of the edges.
    if (m_Desc.flags & kClothBending)
        m_Body->generateBendingConstraints(kBendingDistance, m_Body->appendMaterial());
    // Density is mass per area: 2 over an area of 6 gives 12. The true argument spreads the mass
    // by face area, so the faces have to be appended before this.
    m_Body->setTotalMass(m_Desc.density * area, true);
    m_Parents.resize(m_MeshVertexCount);
    for (uint32_t i = 0; i < m_MeshVertexCount; ++i)
        m_Parents[i] = uint16_t(i);
    ApplyConfiguration();
}

// The descriptor's values on Bullet's configuration: stretching is the
// links' stiffness, bending that of the bending links, damping Bullet's
// damping, friction its dynamic friction, pressure its pressure, thickness
// the collision margin.
void Cloth::ApplyConfiguration()
{
    btSoftBody::Config& config = m_Body->m_cfg;
    config.piterations = int(m_Desc.solverIterations);
    // A cleared flag sends 0 to Bullet but leaves the descriptor's value alone, so setting the
    // flag again brings it back.
    config.kDP = (m_Desc.flags & kClothDamping) ? m_Desc.dampingCoefficient : 0.0f;
    config.kDF = m_Desc.friction;
    config.kPR = (m_Desc.flags & kClothPressure) ? m_Desc.pressure : 0.0f;
    config.collisions = (m_Desc.flags & kClothDisableCollision) ? 0 : int(btSoftBody::fCollision::SDF_RS);
    m_Body->m_materials[0]->m_kLST = m_Desc.stretchingStiffness;
    for (int i = 1; i < m_Body->m_materials.size(); ++i)
        m_Body->m_materials[i]->m_kLST = m_Desc.bendingStiffness;
    m_Body->getCollisionShape()->setMargin(m_Desc.thickness);
}

uint32_t Cloth::GetNumberOfParticles() const { return uint32_t(m_Body->m_nodes.size()); }

void Cloth::SetFlags(uint32_t flags)
{
    const uint32_t changed = flags ^ m_Desc.flags;
    m_Desc.flags = flags;
    if (changed & kClothBending)
    {
        if (flags & kClothBending)
        {
            // Material 1 is reused when it exists, so switching bending off and on does not pile
            // up materials.
            if (m_Body->m_materials.size() < 2)
                m_Body->appendMaterial();
            m_Body->generateBendingConstraints(kBendingDistance, m_Body->m_materials[1]);
        }
        else
        {
            // Going backwards, the link swapped into the gap has already been looked at: with 5
            // links of which 1 and 3 bend, index 3 takes link 4, then index 1 takes it in turn.
            for (int i = m_Body->m_links.size() - 1; i >= 0; --i)
                if (m_Body->m_links[i].m_bbending)
                {
                    m_Body->m_links.swap(i, m_Body->m_links.size() - 1);
                    m_Body->m_links.pop_back();
                }
        }
    }
    ApplyConfiguration();
    if (changed & kClothGravity)
        SceneGravityChanged();
    UpdateWorldMembership();
}

void Cloth::SetBendingStiffness(float value)
{
    if (!InUnitRange(value))
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setBendingStiffness: value out of range", __FILE__, __LINE__);
    m_Desc.bendingStiffness = value;
    ApplyConfiguration();
}

void Cloth::SetStretchingStiffness(float value)
{
    if (!(value > 0.0f) || value > 1.0f)
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setStretchingStiffness: value out of range", __FILE__, __LINE__);
    m_Desc.stretchingStiffness = value;
    ApplyConfiguration();
}

void Cloth::SetDampingCoefficient(float value)
{
    if (!InUnitRange(value))
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setDampingCoefficient: value out of range", __FILE__, __LINE__);
    m_Desc.dampingCoefficient = value;
    ApplyConfiguration();
}

void Cloth::SetThickness(float value)
{
    if (!(value > 0.0f) || !std::isfinite(value))
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setThickness: value must be above 0", __FILE__, __LINE__);
    m_Desc.thickness = value;
    ApplyConfiguration();
}

void Cloth::SetFriction(float value)
{
    if (!InUnitRange(value))
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setFriction: value out of range", __FILE__, __LINE__);
    m_Desc.friction = value;
    ApplyConfiguration();
}

void Cloth::SetPressure(float value)
{
    if (!(value >= 0.0f) || !std::isfinite(value))
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setPressure: value out of range", __FILE__, __LINE__);
    m_Desc.pressure = value;
    ApplyConfiguration();
}

void Cloth::SetCollisionResponseCoefficient(float value)
{
    if (value >= 0.0f && std::isfinite(value))
        m_Desc.collisionResponseCoefficient = value;
}

void Cloth::SetAttachmentResponseCoefficient(float value)
{
    if (!InUnitRange(value))
        return;
    m_Desc.attachmentResponseCoefficient = value;
    for (int i = 0; i < m_Body->m_anchors.size(); ++i)
        m_Body->m_anchors[i].m_influence = value;
}

void Cloth::SetExternalAcceleration(const Vec3& acceleration)
{
    if (!IsFiniteVec(acceleration))
        return m_Scene.GetSDK().ReportError(kErrorInvalidParameter, "Cloth::setExternalAcceleration: not finite", __FILE__, __LINE__);
    m_Desc.externalAcceleration = acceleration;
    SceneGravityChanged();
}

// Bullet adds its world-info gravity to every node each step: each cloth
// has its own, holding the scene's gravity (when it falls) plus its
// external and wind accelerations.
void Cloth::SceneGravityChanged()
{
    const Vec3 gravity = (m_Desc.flags & kClothGravity) ? m_Scene.GetGravity() : Vec3{};
    m_Info->m_gravity = ToBullet(gravity) + ToBullet(m_Desc.externalAcceleration) + ToBullet(m_Desc.windAcceleration);
}

// A static cloth stays out of the world even when woken. The counter given here lasts until the
// first fast step, which refills it from the descriptor.
void Cloth::WakeUp(float wakeCounter)
{
    m_Sleeping = false;
    m_WakeCounter = wakeCounter;
    UpdateWorldMembership();
}

// Velocities are cleared so that a later wake-up starts from rest.
void Cloth::PutToSleep()
{
    m_Sleeping = true;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        m_Body->m_nodes[i].m_v.setZero();
    UpdateWorldMembership();
}

// The comparison with m_InWorld keeps the body from being added twice or removed when it is not
// there.
void Cloth::UpdateWorldMembership()
{
    const bool wanted = !m_Sleeping && !(m_Desc.flags & kClothStatic);
    if (wanted == m_InWorld)
        return;
    auto* world = static_cast<btSoftRigidDynamicsWorld*>(m_Scene.GetBulletWorld());
    if (wanted)
        world->addSoftBody(m_Body.get());
    else
        world->removeSoftBody(m_Body.get());
    m_InWorld = wanted;
}

// True means that a shape was given, not that a particle was caught. The records keep bare shape
// pointers, so ActorReleased has to run before the shape's actor goes.
bool Cloth::AttachToShape(const Shape* shape, uint32_t attachmentFlags)
{
    if (shape == nullptr)
        return false;
    btRigidBody* body = shape->GetActor().GetBulletBody();
    const bool moving = shape->GetActor().IsDynamic();
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        if (!PointInsideShape(*shape, m_Body->m_nodes[i].m_x, m_Desc.thickness))
            continue;
        // A moving body gets an anchor, whose false argument leaves collision between cloth and
        // body on. For a static shape, mass 0 makes the particle immovable to Bullet.
        if (moving)
        {
            const float influence = (attachmentFlags & kClothAttachmentTwoWay) ? m_Desc.attachmentResponseCoefficient : 0.0f;
            m_Body->appendAnchor(i, body, false, influence);
        }
        else
            m_Body->setMass(i, 0.0f);
        m_Attachments.push_back({shape, i, attachmentFlags});
    }
    return true;
}

// Call it while the actor and its shapes still exist, because the records are matched through
// their shape pointers.
void Cloth::ActorReleased(const Actor& actor)
{
    const btRigidBody* body = actor.GetBulletBody();
    for (int i = m_Body->m_anchors.size() - 1; i >= 0; --i)
        if (m_Body->m_anchors[i].m_body == body)
        {
            m_Body->m_anchors.swap(i, m_Body->m_anchors.size() - 1);
            m_Body->m_anchors.pop_back();
        }
    std::erase_if(m_Attachments, [&](const Attachment& a) { return &a.shape->GetActor() == &actor; });
}

// Reads one record per current node, so the data must hold GetNumberOfParticles() entries. The
// buffers are written at once, since AfterStep skips a sleeping or static cloth.
void Cloth::SetPositions(const void* positions, uint32_t stride)
{
    if (positions == nullptr || stride < 12)
        return;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        node.m_x = ToBullet(StridedEntry<Vec3>(positions, stride, uint32_t(i)));
        node.m_q = node.m_x;
        node.m_v.setZero();
    }
    m_Body->updateBounds();
    WriteReceiveBuffers();
}

namespace
{
// Clears first, so a null source or a short stride switches the data off. The copy lets the host
// free its array after the call.
void CopyStrided(std::vector<Vec3>& into, const void* source, uint32_t stride, uint32_t count)
{
    into.clear();
    if (source == nullptr || stride < 12)
        return;
    into.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        into[i] = StridedEntry<Vec3>(source, stride, i);
}
} // namespace

void Cloth::SetConstrainPositions(const void* positions, uint32_t stride)
{
    CopyStrided(m_ConstrainPositions, positions, stride, GetNumberOfParticles());
}

void Cloth::SetConstrainNormals(const void* normals, uint32_t stride)
{
    CopyStrided(m_ConstrainNormals, normals, stride, GetNumberOfParticles());
}

void Cloth::SetConstrainCoefficients(const ConstrainCoefficients* coefficients, uint32_t stride)
{
    m_Coefficients.clear();
    if (coefficients == nullptr || stride < sizeof(ConstrainCoefficients))
        return;
    m_Coefficients.resize(GetNumberOfParticles());
    for (uint32_t i = 0; i < GetNumberOfParticles(); ++i)
        m_Coefficients[i] = StridedEntry<ConstrainCoefficients>(coefficients, stride, i);
}

void Cloth::BeforeStep()
{
    // Nothing yet: accelerations live in the cloth's world info.
}

// Tearing runs on the corrected positions, and normals follow the last moves. UpdateSleep may take
// the cloth out of the world; the buffers are still written, so the host gets the resting pose. A
// time of 0 is refused because ApplySkinnedConstraints divides by it.
void Cloth::AfterStep(float elapsedTime)
{
    if (!m_InWorld || elapsedTime <= 0.0f)
        return;
    ApplySkinnedConstraints(elapsedTime);
    if (m_Desc.flags & kClothTearable)
        TearOverstretchedLinks();
    TearAttachments();
    m_Body->updateNormals();
    m_Info->m_sparsesdf.GarbageCollect();
    UpdateSleep(elapsedTime);
    WriteReceiveBuffers();
}

// Each constrained particle stays within its max distance of its constrain
// position (moved along the normal by the bias) and outside the collision
// sphere that touches the constrain position from behind; its velocity is
// what the step then moved it by.
void Cloth::ApplySkinnedConstraints(float elapsedTime)
{
    // The shortest list decides: with 100 nodes, 80 positions and 60 records, only the first 60
    // particles are held. A missing normal becomes zero, which turns off the bias and the sphere.
    const size_t count = std::min({m_ConstrainPositions.size(), m_Coefficients.size(), size_t(m_Body->m_nodes.size())});
    for (size_t i = 0; i < count; ++i)
    {
        btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        const ConstrainCoefficients& c = m_Coefficients[i];
        const btVector3 target = ToBullet(m_ConstrainPositions[i]);
        const btVector3 normal = i < m_ConstrainNormals.size() ? ToBullet(m_ConstrainNormals[i]) : btVector3(0, 0, 0);
        btVector3 x = node.m_x;
        const btVector3 center = target + normal * (c.maxDistanceBias * c.maxDistance);
        const btVector3 offset = x - center;
        const float distance = offset.length();
        // Pulls the particle back to the limit: an offset of length 4 with maxDistance 2 is scaled
        // by 0.5. A maxDistance of 0 pins it to the centre.
        if (distance > c.maxDistance)
            x = c.maxDistance > 0.0f && distance > 0.0f ? center + offset * (c.maxDistance / distance) : center;
        if (c.collisionSphereRadius > 0.0f && normal.length2() > 0.0f)
        {
            // With distance 0.5, radius 2 and a unit normal, the centre is 2.5 behind the target
            // and the surface stops 0.5 short of it. Running after the distance limit, the sphere
            // wins where the two conflict.
            const btVector3 sphere = target - normal * (c.collisionSphereDistance + c.collisionSphereRadius);
            const btVector3 out = x - sphere;
            const float d = out.length();
            // A particle exactly at the centre has no direction to be pushed in, so the normal is
            // used and a division by 0 avoided.
            if (d < c.collisionSphereRadius)
                x = sphere + (d > 0.0f ? out / d : normal) * c.collisionSphereRadius;
        }
        // Untouched particles keep the solver's velocity. A corrected one that ends 0.1 from m_q
        // over 0.02 seconds gets a speed of 5.
        if (x != node.m_x)
        {
            node.m_x = x;
            node.m_v = (x - node.m_q) / elapsedTime;
        }
    }
}

// Quiet time has to be unbroken: with a counter of 0.5 and steps of 0.125, the cloth sleeps after
// four slow steps in a row, and one fast particle starts the count again.
void Cloth::UpdateSleep(float elapsedTime)
{
    const float limit = SleepVelocity();
    float fastest = 0.0f;
    for (int i = 0; i < m_Body->m_nodes.size(); ++i)
        fastest = std::max(fastest, m_Body->m_nodes[i].m_v.length2());
    // With a limit of 0 this holds even for a still cloth, so it never falls asleep by itself.
    if (fastest >= limit * limit)
    {
        m_WakeCounter = m_Desc.wakeUpCounter;
        return;
    }
    m_WakeCounter -= elapsedTime;
    if (m_WakeCounter <= 0.0f)
        PutToSleep();
}

// The SDK's parameter is stored squared: 0.25 gives 0.5. The clamp keeps a negative one from
// becoming NaN.
float Cloth::SleepVelocity() const
{
    if (m_Desc.sleepLinearVelocity >= 0.0f)
        return m_Desc.sleepLinearVelocity;
    return std::sqrt(std::max(0.0f, m_Scene.GetSDK().GetParameter(kDefaultSleepLinearVelocitySquared)));
}

// Sizes come from the live body, not the mesh, so the limits are applied again on each call. The
// counts written are those left after clipping.
void Cloth::WriteReceiveBuffers() const
{
    const MeshData& data = m_Desc.meshData;
    const uint32_t nodes = std::min(uint32_t(m_Body->m_nodes.size()), data.maxVertices);
    for (uint32_t i = 0; i < nodes; ++i)
    {
        const btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        if (data.verticesPosBegin)
            *reinterpret_cast<Vec3*>(reinterpret_cast<char*>(data.verticesPosBegin) + size_t(i) * data.verticesPosByteStride) = FromBullet(node.m_x);
        if (data.verticesNormalBegin)
            *reinterpret_cast<Vec3*>(reinterpret_cast<char*>(data.verticesNormalBegin) + size_t(i) * data.verticesNormalByteStride) = FromBullet(node.m_n);
    }
    if (data.numVerticesPtr)
        *data.numVerticesPtr = nodes;
    uint32_t indices = 0;
    if (data.indicesBegin)
    {
        const btSoftBody::Node* first = &m_Body->m_nodes[0];
        // Only whole triangles are written: with maxIndices 8, 6 go out. Faces hold node pointers,
        // and subtracting the first node's address gives the index.
        for (int f = 0; f < m_Body->m_faces.size() && indices + 3 <= data.maxIndices; ++f)
            for (int corner = 0; corner < 3; ++corner, ++indices)
                *reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(data.indicesBegin) + size_t(indices) * data.indicesByteStride) =
                    uint16_t(m_Body->m_faces[f].m_n[corner] - first);
    }
    if (data.numIndicesPtr)
        *data.numIndicesPtr = indices;
    uint32_t parents = 0;
    if (data.parentIndicesBegin)
        for (; parents < std::min(uint32_t(m_Parents.size()), data.maxParentIndices); ++parents)
            *reinterpret_cast<uint16_t*>(reinterpret_cast<char*>(data.parentIndicesBegin) + size_t(parents) * data.parentIndicesByteStride) = m_Parents[parents];
    if (data.numParentIndicesPtr)
        *data.numParentIndicesPtr = parents;
}
} // namespace PhysicsKit
