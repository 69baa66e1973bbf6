#pragma once
// Emits from the vertices (in order or at random) or from random points of
// the triangles of a mesh, optionally pushing particles along its normals.
// The game object's mesh filter hands it its mesh.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <cstdint>

class Mesh;
class Matrix4x4f;

class MeshParticleEmitter : public ParticleEmitter
{
public:
    using Super = ParticleEmitter;
    static constexpr int kClassID = 87;
    // Draw-and-scan rounds for one strip particle before it is left zeroed.
    static constexpr int kMaxStripRounds = 64;

    MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    static const char* GetTypeString() { return "MeshParticleEmitter"; }
    static void RegisterClass();
    // Seeds the mesh unit's generator, reseeds it after every level load and
    // lets mesh filters set the mesh.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }

    bool GetInterpolateTriangles() const { return m_InterpolateTriangles; }
    void SetInterpolateTriangles(bool on) { m_InterpolateTriangles = on; }
    bool GetSystematic() const { return m_Systematic; }
    void SetSystematic(bool on) { m_Systematic = on; }
    float GetMinNormalVelocity() const { return m_MinNormalVelocity; }
    void SetMinNormalVelocity(float speed) { m_MinNormalVelocity = speed; }
    float GetMaxNormalVelocity() const { return m_MaxNormalVelocity; }
    void SetMaxNormalVelocity(float speed) { m_MaxNormalVelocity = speed; }
    std::int32_t GetSystematicVertex() const { return m_SystematicVertex; }

    // What a new particle is placed with: the birth frame, the world scale S,
    // the normal matrix N and the mesh's positions and (possibly null) normals.
    struct Birth
    {
        Vector3f velocity;
        const Matrix4x4f* scale;
        const Matrix3x3f* rotation;
        const Matrix3x3f* normalMatrix;
        float dt;
        StrideIterator<Vector3f> positions;
        StrideIterator<Vector3f> normals;
    };
    void InitParticleAtVertex(std::uint32_t vertex, Particle& particle, const Birth& birth);
    void InitParticleOnTriangles(Particle& particle, const Birth& birth, const std::uint16_t* indices,
                                 std::uint32_t triangleCount);
    // False (the particle left as it was) when no usable triangle was found.
    bool InitParticleOnStrip(Particle& particle, const Birth& birth, const std::uint16_t* indices,
                             std::uint32_t indexCount);

protected:
    void InitializeNewParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                                std::size_t first) override;

private:
    // The shared end of every placement: energy already set; p the offset
    // in emitter space, n the unit normal or zero.
    void FinishParticle(Particle& particle, const Birth& birth, const Vector3f& offset, const Vector3f& normal);
    void InitParticleInTriangle(Particle& particle, const Birth& birth, const std::uint16_t* corners);

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;
    std::int32_t m_SystematicVertex = 0; // not stored
    PPtr<Mesh> m_Mesh;
};
