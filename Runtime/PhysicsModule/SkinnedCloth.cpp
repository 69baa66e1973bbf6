/*
 * Drives a kit cloth from a renderer's skinned vertices and writes the simulated result back over
 * them. Create builds the cloth from the renderer's mesh, SetSkinnedBuffers feeds it the current
 * pose and remembers the borrowed buffer, and WriteSkinnedBuffers fills that buffer after the
 * step. LateUpdate turns the root bone's motion into acceleration and moves the blend weight that
 * loosens the cloth after enabling. m_VertexRemap leads from a mesh vertex to its particle in both
 * directions of the copy.
 */
#include "Runtime/PhysicsModule/SkinnedCloth.h"

#include <cmath>
#include <cstring>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
template<class T> T& SkinnedEntry(uint8_t* base, uint32_t stride, size_t index)
{
    // The stride is in bytes: with stride 40, entry 3 starts at byte 120. The attribute is chosen
    // by the base pointer.
    return *reinterpret_cast<T*>(base + index * stride);
}

Vector3f RotateSkinned(const Matrix3x3f& m, const Vector3f& v) { return m.MultiplyVector3(v); }
} // namespace

SkinnedCloth::~SkinnedCloth()
{
    // The renderer holds a plain link to this cloth and the late list holds its node, so both must
    // let go before the members are destroyed.
    UnlinkRenderer();
    BaseBehaviourManager::RemoveBehaviour(m_LateNode);
}

void SkinnedCloth::RegisterClass() { RegisterObjectClass<SkinnedCloth>("SkinnedCloth", false); }

template<class TransferFunction> void SkinnedCloth::Transfer(TransferFunction& transfer)
{
    // One function serves reading and writing, so both meet the fields in the same order, the
    // base's first.
    Super::Transfer(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients", TransferMetaFlags(1));
}

void SkinnedCloth::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void SkinnedCloth::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void SkinnedCloth::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void SkinnedCloth::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void SkinnedCloth::Reset()
{
    Super::Reset();
    m_WorldVelocityScale = 0.5f;
    m_WorldAccelerationScale = 1.0f;
}

void SkinnedCloth::AddToManager() { GetLateBehaviourManager().AddBehaviour(m_LateNode, -1); }
void SkinnedCloth::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(m_LateNode); }

SkinnedMeshRenderer* SkinnedCloth::FindRenderer() const
{
    Ruvov::GameObject* object = GetGameObjectPtr();
    // The component is looked up on each call, so callers must expect null when there is no game
    // object or no renderer on it.
    return object ? static_cast<SkinnedMeshRenderer*>(object->QueryComponent(SkinnedMeshRenderer::kClassID)) : nullptr;
}

void SkinnedCloth::LinkRenderer(SkinnedMeshRenderer* renderer)
{
    m_LinkedRenderer = renderer;
    renderer->SetSkinnedCloth(this);
}

void SkinnedCloth::UnlinkRenderer()
{
    SkinnedMeshRenderer* renderer = m_LinkedRenderer;
    // The link is cleared only if it still points here; another cloth that has since taken the
    // renderer keeps it.
    if (renderer != nullptr && renderer->GetSkinnedCloth() == this)
        renderer->SetSkinnedCloth(nullptr);
    m_LinkedRenderer = PPtr<SkinnedMeshRenderer>();
}

void SkinnedCloth::ForgetSkinnedBuffers()
{
    // Null vertices are what makes WriteSkinnedBuffers do nothing, so a buffer that is gone is not
    // written.
    m_SkinnedVertices = m_SkinnedNormals = m_SkinnedTangents = nullptr;
    m_SkinnedStride = 0;
}

void SkinnedCloth::Create()
{
    // Releases the previous cloth and link first, so Create can be called again to rebuild.
    Cleanup();
    SkinnedMeshRenderer* renderer = FindRenderer();
    if (renderer == nullptr || renderer->GetMesh() == nullptr)
        return;
    Transform* root = renderer->GetActualRootBone();
    // Starting from the current position at zero velocity keeps the first LateUpdate from seeing a
    // jump.
    m_LastRootPosition = root != nullptr ? root->GetPosition() : Vector3f(0, 0, 0);
    m_LastRootVelocity = Vector3f(0, 0, 0);
    LinkRenderer(renderer);
    m_Mesh = renderer->GetMesh();
    if (!SetupMeshData(false, true, 1))
        return;
    PhysicsKit::ClothDesc desc;
    SetupClothDesc(desc, false);
    desc.flags |= PhysicsKit::kClothDisableCollision;
    if (desc.clothMesh == nullptr)
        return;
    m_ClothScene = ::GetClothScene(); // the least-loaded cloth scene
    m_Cloth = m_ClothScene != nullptr ? m_ClothScene->CreateCloth(desc) : nullptr;
    // With no cloth made, nothing else takes over the mesh cooked for the desc, so it is released
    // here.
    if (m_Cloth == nullptr)
        ReleaseRefusedMesh(desc);
    ApplyCoefficients();
    // Old pointers belong to an earlier hand-over. SetSkinnedBuffers stores the new ones after its
    // own call to Create.
    ForgetSkinnedBuffers();
}

void SkinnedCloth::Cleanup()
{
    Super::Cleanup();
    UnlinkRenderer();
}

void SkinnedCloth::ApplyCoefficients()
{
    // Resized even without a cloth. Added particles get the struct's defaults, such as maxDistance
    // 0.05, and surplus entries are dropped.
    m_Coefficients.resize(m_NumVertices);
    if (m_Cloth == nullptr)
        return;
    static_assert(sizeof(ClothConstrainCoefficients) == sizeof(PhysicsKit::ConstrainCoefficients));
    // Exact comparison works because LateUpdate clamps the weight onto its target. At full weight
    // the array goes to the kit directly, which needs both structs to have the same layout.
    if (m_BlendWeight == 1.0f)
    {
        m_Cloth->SetConstrainCoefficients(reinterpret_cast<const PhysicsKit::ConstrainCoefficients*>(m_Coefficients.data()),
                                          sizeof(ClothConstrainCoefficients));
        return;
    }
    std::vector<PhysicsKit::ConstrainCoefficients> blended(m_Coefficients.size());
    for (size_t i = 0; i < m_Coefficients.size(); ++i)
    {
        const ClothConstrainCoefficients& c = m_Coefficients[i];
        // Only the distance is scaled: 0.05 at weight 0.5 gives 0.025, and weight 0 leaves the
        // particle no room to move.
        blended[i] = {c.maxDistance * m_BlendWeight, c.maxDistanceBias, c.collisionSphereRadius, c.collisionSphereDistance};
    }
    m_Cloth->SetConstrainCoefficients(blended.data(), sizeof(PhysicsKit::ConstrainCoefficients));
}

void SkinnedCloth::SetSkinnedBuffers(void* vertices, void* normals, void* tangents, uint32_t stride)
{
    if (vertices == nullptr)
        return ForgetSkinnedBuffers();
    SkinnedMeshRenderer* renderer = FindRenderer();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // The cloth fits one mesh with one remap entry per vertex, so another mesh or vertex count
    // means a rebuild.
    if (mesh == nullptr || mesh != static_cast<Mesh*>(m_Mesh) || mesh->GetVertexCount() != m_VertexRemap.size())
        Create();
    // Create may have made no cloth. A null mesh also covers a missing renderer, which is
    // dereferenced below.
    if (m_Cloth == nullptr || mesh == nullptr)
        return;
    Transform* root = renderer->GetActualRootBone();
    // Taken here so that the write-back on the job need not read the Transform. Without a root the
    // rotation is identity.
    QuaternionToMatrix(root != nullptr ? Inverse(root->GetRotation()) : Quaternionf::identity(), m_InverseRootRotation);
    auto* positions = static_cast<uint8_t*>(vertices);
    auto* normalBytes = static_cast<uint8_t*>(normals);
    const size_t count = m_VertexRemap.size();
    for (size_t i = 0; i < count; ++i)
    {
        // When vertices share a particle the last one wins: with remap {0, 1, 0}, vertex 2
        // overwrites what vertex 0 stored.
        m_Vertices[m_VertexRemap[i]] = SkinnedEntry<Vector3f>(positions, stride, i);
        if (normalBytes != nullptr)
            m_Normals[m_VertexRemap[i]] = SkinnedEntry<Vector3f>(normalBytes, stride, i);
    }
    // On the first buffers after creation or enabling, the particles are placed on the skinned
    // pose itself, so the cloth does not fly in from old positions.
    if (m_TeleportOnNextBuffers)
    {
        m_TeleportOnNextBuffers = 0;
        m_Cloth->SetPositions(m_Vertices.data(), sizeof(Vector3f));
    }
    m_Cloth->SetConstrainPositions(m_Vertices.data(), sizeof(Vector3f));
    if (normalBytes != nullptr)
        m_Cloth->SetConstrainNormals(m_Normals.data(), sizeof(Vector3f));
    // The buffer is borrowed and must stay valid until WriteSkinnedBuffers has run or it is
    // forgotten.
    m_SkinnedVertices = positions;
    m_SkinnedNormals = normalBytes;
    m_SkinnedTangents = static_cast<uint8_t*>(tangents);
    m_SkinnedStride = stride;
}

void SkinnedCloth::WriteSkinnedBuffers()
{
    if (m_SkinnedVertices == nullptr)
        return;
    // Turns the results from world orientation into the root's space. This is done per particle
    // before the copy, so a particle shared by several vertices is turned once.
    for (uint32_t i = 0; i < m_NumVertices && i < m_Vertices.size(); ++i)
    {
        m_Vertices[i] = RotateSkinned(m_InverseRootRotation, m_Vertices[i]);
        m_Normals[i] = RotateSkinned(m_InverseRootRotation, m_Normals[i]);
    }
    const size_t count = m_VertexRemap.size();
    for (size_t i = 0; i < count; ++i)
    {
        SkinnedEntry<Vector3f>(m_SkinnedVertices, m_SkinnedStride, i) = m_Vertices[m_VertexRemap[i]];
        if (m_SkinnedNormals != nullptr)
            SkinnedEntry<Vector3f>(m_SkinnedNormals, m_SkinnedStride, i) = m_Normals[m_VertexRemap[i]];
    }
    if (m_SkinnedTangents != nullptr)
        for (size_t i = 0; i < count; ++i)
        {
            // Tangents are not simulated, only turned in place, so a second call on the same
            // buffer would turn them twice. The w component is kept as it is.
            Vector4f& tangent = SkinnedEntry<Vector4f>(m_SkinnedTangents, m_SkinnedStride, i);
            const Vector3f turned = RotateSkinned(m_InverseRootRotation, Vector3f(tangent.x, tangent.y, tangent.z));
            tangent = Vector4f(turned.x, turned.y, turned.z, tangent.w);
        }
}

// The root's motion as acceleration: v points against the motion, so the
// cloth is pushed back quadratically by the speed and linearly by changes
// of it.
void SkinnedCloth::LateUpdate()
{
    const TimeManager& time = GetTimeManager();
    if (m_Cloth != nullptr)
    {
        const Vector3f random = DrawAcceleration();
        SkinnedMeshRenderer* renderer = FindRenderer();
        Transform* root = renderer != nullptr ? renderer->GetActualRootBone() : nullptr;
        // Without a root the last position stands in, which makes v zero.
        const Vector3f position = root != nullptr ? root->GetPosition() : m_LastRootPosition;
        const float k = time.GetInvDeltaTime();
        const Vector3f v = (m_LastRootPosition - position) * k;
        // Example with the default scales: the root moves 0.1 along x in 0.1 s from rest. Then k =
        // 10, v = -1 and a = (0 + 1) * 10 = 10, so the cloth gets -0.5 - 10 = -10.5 plus the
        // random part. At steady speed a falls to 0 and -0.5 remains.
        const Vector3f a = (m_LastRootVelocity - v) * (k * m_WorldAccelerationScale);
        m_LastRootPosition = position;
        m_LastRootVelocity = v;
        const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        m_Cloth->SetExternalAcceleration(ToKit(random + v * (speed * m_WorldVelocityScale) - a));
    }
    // Once the blend has arrived, the coefficients are not sent again each frame.
    if (m_BlendWeight == m_BlendTarget)
        return;
    // A blend time of zero jumps to the target and avoids the division.
    if (m_BlendTime != 0.0f)
    {
        // A frame of 0.02 s with blend time 0.1 moves the weight by 0.2. The clamp lands exactly
        // on the target, which ends the blend.
        const float step = time.GetDeltaTime() / m_BlendTime;
        m_BlendWeight = m_BlendWeight < m_BlendTarget ? std::min(m_BlendWeight + step, m_BlendTarget)
                                                      : std::max(m_BlendWeight - step, m_BlendTarget);
    }
    else
        m_BlendWeight = m_BlendTarget;
    ApplyCoefficients();
}

void SkinnedCloth::SetEnabled(bool enabled)
{
    // Setting the same state again must not restart the blend or teleport the cloth.
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    if (!enabled)
    {
        // The renderer and its buffer are let go, but the kit cloth is not released here.
        UnlinkRenderer();
        ForgetSkinnedBuffers();
        return;
    }
    // Each enabling blends in from the skinned pose, with no free distance at first.
    m_BlendWeight = 0.0f;
    m_BlendTarget = 1.0f;
    m_BlendTime = kBlendTime;
    m_TeleportOnNextBuffers = 1;
    if (SkinnedMeshRenderer* renderer = FindRenderer())
    {
        LinkRenderer(renderer);
        // Motion made while disabled must not count as speed: 50 units taken within one 0.02 s
        // frame would read as 2500 per second.
        if (Transform* root = renderer->GetActualRootBone())
            m_LastRootPosition = root->GetPosition();
    }
    m_LastRootVelocity = Vector3f(0, 0, 0);
}
