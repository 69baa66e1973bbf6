#pragma once
// Colliders shaped by closed 2D paths, holes included: the paths are
// tessellated with the odd winding rule and the triangles merged into convex
// pieces of at most 8 vertices, one fixture each. PolygonCollider2D holds the
// paths: stored, taken from a sprite's outline when the component is added,
// or a regular pentagon.
#include <vector>

#include "Runtime/Graphics/Sprites/Polygon2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/PolygonTriangulation2D.h"

class b2PolygonShape;

class PolygonColliderBase2D : public Collider2D
{
public:
    using Super = Collider2D;
    static constexpr int kClassID = 69;

    PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode) : Collider2D(label, mode) {}
    static const char* GetTypeString() { return "PolygonColliderBase2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Create(Rigidbody2D* ignore) override;
    virtual const Polygon2D& GetPolygon() const = 0;
};

class PolygonCollider2D : public PolygonColliderBase2D
{
public:
    using Super = PolygonColliderBase2D;
    static constexpr int kClassID = 60;

    PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {}
    static const char* GetTypeString() { return "PolygonCollider2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void ResetToDefaultSetup() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    const Polygon2D& GetPolygon() const override { return m_Poly; }

    Polygon2D m_Poly;
};


// The path's points through the matrix into out, dropping each point within
// 0.005 of the last one kept; none at all when a point is non-finite or more
// than 1e6 from the origin. Answers the number of points written.
int TransformPath2D(const Polygon2D::Path& path, const Matrix4x4f& matrix, std::vector<Vector2f>& out);

// Convex pieces of the paths (those of 3 or more points) taken through the
// matrix, odd winding: each piece has 3 to 8 vertices and passes
// IsValidPolygon2D. Answers false when no piece remains. The triangulation
// is working space only: its contents before and after mean nothing.
bool DecomposePolygon(const Polygon2D& polygon, const Matrix4x4f& matrix, std::vector<std::vector<Vector2f>>& pieces,
                      PolygonTriangulation2D& triangulation);
// The same through the tessellator always. DecomposePolygon skips it for a
// single plain convex outline, which it would hand back as one piece of
// all its corners (the library's hull orders them the same either way).
bool DecomposePolygonByTessellation(const Polygon2D& polygon, const Matrix4x4f& matrix,
                                    std::vector<std::vector<Vector2f>>& pieces, PolygonTriangulation2D& triangulation);

// A regular polygon of the given sides: the first point straight above the
// offset, the others clockwise.
void CreateRegularPolygon2D(int sides, Vector2f scale, Vector2f offset, Polygon2D& out);
