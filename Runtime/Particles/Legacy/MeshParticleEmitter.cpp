/*
 * Places new particles on a mesh, either at its vertices or at random points of its triangles, and
 * can push them along the normals. InitializeNewParticles picks the mode once per batch and packs
 * what placement needs into a Birth; the InitParticle functions then choose a spot, and all of
 * them end in FinishParticle. Mesh emitters share one generator, so the order of draws decides the
 * results, while the systematic vertex cursor belongs to each emitter and carries on between
 * batches. InitializeClass also gives MeshFilter the functions by which it reads and sets an
 * emitter's mesh.
 */
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Particles/Legacy/ParticleEmitterTransfer.h"
#include "Runtime/Time/TimeManager.h"

#include <cmath>

namespace
{
constexpr std::uint32_t kMeshEmitterSeed = 4;

Rand gMeshEmitterRandom{kMeshEmitterSeed};

void ReseedMeshEmitterRandom() { gMeshEmitterRandom.SetSeed(kMeshEmitterSeed); }

// A mesh normal through N, made unit length when it has any.
Vector3f TurnMeshNormal(const Matrix3x3f& normalMatrix, const Vector3f& normal)
{
    // The matrix can change a normal's length, so it is normalised afterwards; a zero normal is
    // returned as it is, which avoids dividing by zero.
    const Vector3f turned = normalMatrix.MultiplyVector3(normal);
    const float squared = SqrMagnitude(turned);
    return squared != 0.0f ? turned / std::sqrt(squared) : turned;
}

bool IsDegenerateTriangle(const std::uint16_t* corners)
{
    // Compares indices, not positions: strips repeat an index to join separate runs, and such a
    // triangle has no area to emit from.
    return corners[0] == corners[1] || corners[1] == corners[2] || corners[0] == corners[2];
}

// The mesh a usable emission reads, or null.
Mesh* UsableMesh(Mesh* mesh)
{
    // Only submesh 0 is ever emitted from, so a mesh whose first submesh is empty counts as no
    // mesh.
    if (mesh == nullptr || mesh->GetSubMeshCount() < 1 || mesh->GetSubMesh(0).indexCount == 0)
        return nullptr;
    const VertexData& data = mesh->GetVertexData();
    // Channel 0 holds the positions, without which no mode can place anything.
    return data.m_Data != nullptr && data.HasChannel(0) ? mesh : nullptr;
}
} // namespace

void MeshParticleEmitter::RegisterClass() { RegisterObjectClass<MeshParticleEmitter>("MeshParticleEmitter", false); }

void MeshParticleEmitter::InitializeClass()
{
    ReseedMeshEmitterRandom();
    GetGlobalCallbacks().afterLevelLoad.Register(&ReseedMeshEmitterRandom);
    MeshFilter::MeshParticleEmitterAccess access;
    // The casts are unchecked: MeshFilter must pass only components that really are
    // MeshParticleEmitters.
    access.getMesh = [](Ruvov::Component& emitter) { return static_cast<MeshParticleEmitter&>(emitter).GetMesh(); };
    access.setMesh = [](Ruvov::Component& emitter, PPtr<Mesh> mesh) {
        static_cast<MeshParticleEmitter&>(emitter).SetMesh(mesh);
    };
    MeshFilter::SetMeshParticleEmitterAccess(access);
}

void MeshParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks().afterLevelLoad.Unregister(&ReseedMeshEmitterRandom);
    // A default access replaces the lambdas, so the filter no longer calls into this class after
    // cleanup.
    MeshFilter::SetMeshParticleEmitterAccess(MeshFilter::MeshParticleEmitterAccess());
}

// Restores the settings only; the mesh and the systematic cursor keep their values.
void MeshParticleEmitter::Reset()
{
    Super::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0f;
    m_MaxNormalVelocity = 0.0f;
}

template<class TransferFunction> void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap pass is only after object references, so it skips the plain settings and goes
    // straight to m_Mesh.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
        transfer.Transfer(m_Systematic, "m_Systematic");
        // Pads after the two bools so that the floats start aligned. Moving a field across this
        // line changes the stored layout.
        transfer.Align();
        transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
        transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    }
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void MeshParticleEmitter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void MeshParticleEmitter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void MeshParticleEmitter::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void MeshParticleEmitter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template void MeshParticleEmitter::Transfer(BinaryWriteTransfer&);
template void MeshParticleEmitter::Transfer(BinaryReadTransfer&);

void MeshParticleEmitter::InitializeNewParticles(ParticleArray& particles, const Vector3f& velocity,
                                                 const Matrix3x3f& rotation, std::size_t first)
{
    Mesh* mesh = UsableMesh(m_Mesh);
    Matrix4x4f scale;
    GetGameObjectPtr()->GetTransform()->GetWorldScaleMatrix(scale);
    // Builds the inverse transpose of rotation times scale, which keeps normals perpendicular to
    // the surface when the scale differs per axis.
    Matrix3x3f normalMatrix = rotation;
    normalMatrix *= Matrix3x3f(scale);
    normalMatrix.InvertTranspose();
    const float dt = GetTimeManager().GetDeltaTime();

    Vector3f origin(0.0f, 0.0f, 0.0f);
    // Birth points at locals of this call and must not outlive it. Until a mesh is found, its
    // positions are the single origin with stride 0 and its normals are null.
    Birth birth{velocity, &scale, &rotation, &normalMatrix, dt, {&origin, 0}, {}};
    // Without a usable mesh, particles start at the emitter itself and get no push along a normal.
    if (mesh == nullptr)
    {
        for (std::size_t i = first; i < particles.size(); ++i)
        {
            InitParticleAtVertex(0, particles[i], birth);
            m_State.bounds.Encapsulate(particles[i].position);
        }
        return;
    }
    const VertexData& data = mesh->GetVertexData();
    const std::uint32_t vertexCount = mesh->GetVertexCount();
    birth.positions = data.MakeStrideIterator<Vector3f>(0);
    if (data.HasChannel(1))
        birth.normals = data.MakeStrideIterator<Vector3f>(1);
    const SubMesh& subMesh = mesh->GetSubMesh(0);
    const std::uint16_t* indices = mesh->GetSubMeshBuffer(0);

    // Systematic wins over interpolation: with both set, particles still go to vertices in order.
    if (m_Systematic || !m_InterpolateTriangles)
    {
        // Guards the modulo and the cursor below against an empty vertex buffer.
        if (vertexCount == 0)
            return;
        // The cursor survives between batches while the mesh may have changed: a cursor of 10 on
        // an 8-vertex mesh restarts at 0. The unsigned cast sends a negative cursor the same way.
        if (m_Systematic && std::uint32_t(m_SystematicVertex) >= vertexCount)
            m_SystematicVertex = 0;
        for (std::size_t i = first; i < particles.size(); ++i)
        {
            std::uint32_t vertex;
            if (m_Systematic)
            {
                // The particle takes the cursor's value before the step, so three vertices are
                // visited as 0, 1, 2, 0.
                vertex = std::uint32_t(m_SystematicVertex);
                if (std::uint32_t(++m_SystematicVertex) == vertexCount)
                    m_SystematicVertex = 0;
            }
            else
                vertex = gMeshEmitterRandom.Get() % vertexCount;
            InitParticleAtVertex(vertex, particles[i], birth);
            m_State.bounds.Encapsulate(particles[i].position);
        }
        return;
    }
    // A list of fewer than three indices holds no triangle to read.
    const bool list = subMesh.topology == 0;
    // Topology 0 is read as a triangle list and 1 as a strip; with any other, the new records stay
    // as they were appended.
    if (indices == nullptr || (!list && subMesh.topology != 1) || (list && subMesh.indexCount < 3))
        return;
    for (std::size_t i = first; i < particles.size(); ++i)
    {
        // The division drops leftover indices: 8 indices make 2 triangles. The check above ensures
        // at least one.
        if (list)
            InitParticleOnTriangles(particles[i], birth, indices, subMesh.indexCount / 3);
        else if (!InitParticleOnStrip(particles[i], birth, indices, subMesh.indexCount))
            continue;
        // Not reached when a strip gave no triangle, so an unplaced record cannot stretch the
        // bounds.
        m_State.bounds.Encapsulate(particles[i].position);
    }
}

void MeshParticleEmitter::FinishParticle(Particle& particle, const Birth& birth, const Vector3f& offset,
                                         const Vector3f& normal)
{
    Rand& random = gMeshEmitterRandom;
    PlaceOnEmitterPath(random, particle, birth.velocity, birth.dt);
    // The offset is already scaled and only needs rotating. The normal is not rotated below,
    // because the normal matrix includes the rotation.
    particle.position = particle.position + birth.rotation->MultiplyVector3(offset);
    const float r = random.GetFloat();
    // r = 1 gives the minimum and r = 0 the maximum: with 2 and 6, r = 0.25 gives 0.5 + 4.5 = 5.
    const float speed = m_MinNormalVelocity * r + m_MaxNormalVelocity * (1.0f - r);
    particle.velocity = birth.velocity + normal * speed;
    AddRandomVelocity(random, particle, *birth.rotation);
    InitParticleSpin(random, particle);
    InitParticleLook(random, particle);
}

void MeshParticleEmitter::InitParticleAtVertex(std::uint32_t vertex, Particle& particle, const Birth& birth)
{
    InitParticleEnergy(gMeshEmitterRandom, particle, birth.dt);
    const Vector3f offset = birth.scale->MultiplyPoint3(birth.positions[vertex]);
    // A mesh without a normal channel yields a zero normal, which cancels the normal velocity
    // whatever its range.
    const Vector3f normal = birth.normals.pointer != nullptr ? TurnMeshNormal(*birth.normalMatrix, birth.normals[vertex])
                                                             : Vector3f(0.0f, 0.0f, 0.0f);
    FinishParticle(particle, birth, offset, normal);
}

void MeshParticleEmitter::InitParticleInTriangle(Particle& particle, const Birth& birth, const std::uint16_t* corners)
{
    Rand& random = gMeshEmitterRandom;
    float a = random.GetFloat();
    float b = random.GetFloat();
    // Two free weights cover a parallelogram; folding the far half back keeps c from going
    // negative and the spread even. For example, 0.8 and 0.6 become 0.2 and 0.4, leaving c = 0.4.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const float c = 1.0f - a - b;
    const Vector3f point =
        a * birth.positions[corners[0]] + b * birth.positions[corners[1]] + c * birth.positions[corners[2]];
    Vector3f normal(0.0f, 0.0f, 0.0f);
    // Blending comes before normalising, since a mix of unit normals is usually shorter than one.
    if (birth.normals.pointer != nullptr)
        normal = TurnMeshNormal(*birth.normalMatrix, a * birth.normals[corners[0]] + b * birth.normals[corners[1]] +
                                                         c * birth.normals[corners[2]]);
    FinishParticle(particle, birth, birth.scale->MultiplyPoint3(point), normal);
}

void MeshParticleEmitter::InitParticleOnTriangles(Particle& particle, const Birth& birth, const std::uint16_t* indices,
                                                  std::uint32_t triangleCount)
{
    InitParticleEnergy(gMeshEmitterRandom, particle, birth.dt);
    // Steps by whole triangles: triangle 2 starts at index 6.
    const std::uint32_t triangle = triangleCount >= 1 ? gMeshEmitterRandom.Get() % triangleCount : 0u;
    InitParticleInTriangle(particle, birth, indices + triangle * 3);
}

bool MeshParticleEmitter::InitParticleOnStrip(Particle& particle, const Birth& birth, const std::uint16_t* indices,
                                              std::uint32_t indexCount)
{
    // Fewer than three indices hold no triangle.
    if (indexCount < 3)
        return false;
    Rand& random = gMeshEmitterRandom;
    // Kept because the energy is set before a triangle is known; a failed search must undo that.
    const Particle before = particle;
    InitParticleEnergy(random, particle, birth.dt);
    // i names a triangle by its last corner, so it starts at 2: five indices give 2, 3 or 4, and
    // the corners are i - 2, i - 1 and i.
    auto draw = [&] { return 2 + random.Get() % (indexCount - 2); };
    auto degenerate = [&](std::uint32_t i) { return IsDegenerateTriangle(indices + i - 2); };
    std::uint32_t i = draw();
    // A good first draw skips the loop. Otherwise each round draws again and then scans forward,
    // and the cap on rounds ends the search on a strip that has only degenerate triangles.
    for (int round = 0; degenerate(i); ++round)
    {
        if (round == kMaxStripRounds)
        {
            // Only degenerate triangles: the particle stays as it was appended.
            particle = before;
            return false;
        }
        i = draw();
        if (!degenerate(i))
            break;
        std::uint32_t scan = i + 1;
        while (scan < indexCount && degenerate(scan))
            ++scan;
        // A scan that reached the end leaves i on a degenerate triangle, so the next round draws
        // afresh. With 3 and 4 degenerate, a draw of 3 moves on to 5.
        if (scan < indexCount)
            i = scan;
    }
    InitParticleInTriangle(particle, birth, indices + i - 2);
    return true;
}
