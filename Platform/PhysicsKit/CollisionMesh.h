#pragma once
// Cooked collision meshes: a triangle mesh (static shapes and, through
// Bullet's GImpact shape, moving ones) and a convex hull. Cooking writes a
// mesh description into a stream in the kit's own format; creating reads a
// stream back, checking every count, index and coordinate, and answers null
// for anything truncated or malformed. Meshes live until released; shapes
// made from them must go first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btTriangleIndexVertexArray;

namespace PhysicsKit
{
// Where cooked data goes and comes from.
class Stream
{
public:
    virtual ~Stream() = default;
    // False (and nothing copied) when fewer than length bytes are left.
    virtual bool ReadBuffer(void* destination, size_t length) = 0;
    virtual void StoreBuffer(const void* source, size_t length) = 0;
};

enum MeshFlag : uint32_t
{
    kMeshFlipNormals = 1,  // reverse every triangle's winding
    kMesh16BitIndices = 2,
};

struct TriangleMeshDesc
{
    const float* points = nullptr; // x, y, z
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
    const uint16_t* triangles = nullptr;
    uint32_t triangleCount = 0;
    uint32_t triangleStride = 6;
    uint32_t flags = kMesh16BitIndices;
};

struct ConvexMeshDesc
{
    const float* points = nullptr;
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
};

class TriangleMesh
{
public:
    TriangleMesh(std::vector<float> vertices, std::vector<int> indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    const std::vector<float>& GetVertices() const { return m_Vertices; }
    const std::vector<int>& GetIndices() const { return m_Indices; }
    int GetTriangleCount() const { return int(m_Indices.size() / 3); }
    btTriangleIndexVertexArray& GetMeshInterface() const { return *m_Interface; }

    // Shapes read the mesh in place: a released mesh lives on until the
    // last shape on it is gone.
    void AddShape() { ++m_ShapeCount; }
    void RemoveShape();

private:
    friend void ReleaseTriangleMesh(TriangleMesh* mesh);
    int m_ShapeCount = 0;
    bool m_Released = false;
    std::vector<float> m_Vertices;
    std::vector<int> m_Indices;
    std::unique_ptr<btTriangleIndexVertexArray> m_Interface;
};

class ConvexMesh
{
public:
    explicit ConvexMesh(std::vector<float> points) : m_Points(std::move(points)) {}
    const std::vector<float>& GetPoints() const { return m_Points; }
    int GetPointCount() const { return int(m_Points.size() / 3); }

private:
    std::vector<float> m_Points; // the hull's vertices
};

// False for an empty or non-finite description or an index past the points.
bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream);
// The hull of the points; false when they span no hull.
bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream);
TriangleMesh* CreateTriangleMesh(Stream& stream);
ConvexMesh* CreateConvexMesh(Stream& stream);
void ReleaseTriangleMesh(TriangleMesh* mesh);
void ReleaseConvexMesh(ConvexMesh* mesh);
} // namespace PhysicsKit
