#pragma once
// Where around the emitter a new particle is born and which way it starts:
// spheres, hemispheres, four cone forms, a box or a mesh. Offsets are scaled
// by the emitter's world scale and turned into simulation space; the shape's
// direction replaces the start direction, keeping its length. For the mesh
// shape the module keeps a flat copy of the mesh (per-vertex records and
// triangles by area, largest first) that follows the mesh's edits.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Utilities/UserList.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

struct MeshSampleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

struct MeshSampleTriangle
{
    float area;
    std::uint16_t indices[3];
};

class ShapeModule : public ParticleSystemModule
{
public:
    enum ShapeType
    {
        kSphereVolume = 0,
        kSphereSurface = 1,
        kHemisphereVolume = 2,
        kHemisphereSurface = 3,
        kConeBase = 4,
        kBox = 5,
        kMesh = 6,
        kConeBaseRim = 7,
        kConeVolume = 8,
        kConeVolumeSurface = 9,
    };
    enum PlacementMode
    {
        kVertex = 0,
        kEdge = 1,
        kTriangle = 2,
    };

    // owner receives the mesh's change messages; null for a module on its own.
    explicit ShapeModule(Object* owner = nullptr);
    ~ShapeModule() override;

    // Shape 0..9, placement 0..2, angle 0..90, radius from 0.01, sizes not negative.
    void CheckConsistency();
    // Resolves the mesh and joins its users, rebuilds the mesh copy, reseeds.
    void AwakeFromLoad(const ParticleSystemMainSettings& settings);
    void ResetSeed(const ParticleSystemMainSettings& settings);
    void BuildMeshCache();
    // The mesh is going away: the mesh shape stops placing particles.
    void ForgetMesh() { m_CachedMesh = nullptr; }

    // Places particles [first, count) and sets their directions.
    void Start(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& emitter, size_t first);
    // The box new particles can reach, given how far they travel at least and at most.
    void GetProceduralBounds(Vector3f& outMin, Vector3f& outMax, const Vector3f& emitterScale, float nearDistance,
                             float farDistance) const;

    int GetType() const { return type; }
    void SetType(int value) { type = value; }
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float GetAngle() const { return angle; }
    void SetAngle(float value) { angle = value; }
    void SetLength(float value) { length = value; }
    void SetBox(const Vector3f& size) { boxX = size.x; boxY = size.y; boxZ = size.z; }
    int GetPlacementMode() const { return placementMode; }
    void SetPlacementMode(int value) { placementMode = value; }
    void SetMesh(const PPtr<Mesh>& mesh) { m_Mesh = mesh; }
    bool GetRandomDirection() const { return randomDirection; }
    void SetRandomDirection(bool value) { randomDirection = value; }
    const Mesh* GetCachedMesh() const { return m_CachedMesh; }
    const DynamicArray<MeshSampleVertex>& GetVertexCache() const { return m_Vertices; }
    const DynamicArray<MeshSampleTriangle>& GetTriangleCache() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }
    const Rand& GetRandom() const { return m_Random; }

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

private:
    void EmptyMeshCache();
    bool FillMeshCache(const Mesh& mesh);
    void PlaceParticle(const Matrix4x4f& emitter, const Vector3f& emitterScale, ParticleBuffer& particles, size_t i,
                       Vector3f offset, Vector3f direction, bool randomize);
    void SampleMeshSurface(Vector3f& offset, Vector3f& normal, ColorRGBA32& color, bool edgeOnly);
    void StartMesh(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& emitter, size_t first);

    std::int32_t type = kConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    std::int32_t placementMode = kVertex;
    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    DynamicArray<MeshSampleVertex> m_Vertices;
    DynamicArray<MeshSampleTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
    UserListNode m_MeshUser;
    bool randomDirection = false;
    Rand m_Random{0};
};
