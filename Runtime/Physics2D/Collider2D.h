#pragma once
// The base of the 2D colliders: picks the body its fixtures belong to (its
// own rigidbody, the nearest active ancestor's, else the ground), computes
// the matrix from its transform into that body's frame, and turns the
// shapes of the concrete class into fixtures. Fixtures exist exactly while
// the collider is enabled and active; every shape change rebuilds them.
// A static collider's rebuild after a transform change waits for the next
// step, query or read of its fixtures, so several moves in one frame cost
// one rebuild (Physics2DManager keeps the waiting ones).
#include <vector>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class Rigidbody2D;
class Transform;

// Local-space bounds of a game object's renderer or mesh, for the default
// set-up of a freshly added collider: the engine hook table's
// rendererOrMeshBounds; without it colliders take their plain defaults.
struct LocalBounds2D
{
    Vector3f center;
    Vector3f extent;
};
bool GetRendererOrMeshBounds(Ruvov::GameObject& gameObject, LocalBounds2D& out);

class Collider2D : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 53;

    Collider2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Collider2D() override;
    static void RegisterClass();
    // Class callback: the transform and layer handlers of every collider class.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    uint32_t CalculateSupportedMessages() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Builds the fixtures of the concrete shape.
    virtual void Create(Rigidbody2D* ignore) = 0;
    void ReCreate(bool keepContacts, Rigidbody2D* ignore);
    void Cleanup(bool keepContacts);

    Rigidbody2D* GetAttachedRigidbody() const;
    void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    bool OverlapPoint(const Vector2f& point) const;
    // Runs the waiting rebuilds first, as every read of the fixtures does.
    const std::vector<b2Fixture*>& GetFixtures() const;
    // The world is going away with the fixtures in it.
    void ForgetFixtures();
    bool IsRebuildDeferred() const { return m_RebuildDeferred; }

    void TransformChanged(int mask);
    void LayersChanged();

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
    // The body and the collider-to-body matrix.
    b2Body* GetAttachedBody(Matrix4x4f& matrix, Rigidbody2D* ignore);
    // One fixture per shape, all with this collider's settings.
    void FinalizeCreate(b2FixtureDef& definition, b2Body* body, const b2Shape* const* shapes, int shapeCount);
    Transform* GetTransformPtr() const;

private:
    friend class Physics2DManager;
    // The fixtures sit on the ground body, so a rebuild may wait.
    bool CanDeferRebuild() const;

    std::vector<b2Fixture*> m_Fixtures;
    bool m_RebuildDeferred = false;
};

// Whether the library accepts the points as a convex polygon (3 to 8
// vertices after welding, a real hull, non-degenerate edges and area).
bool IsValidPolygon2D(const Vector2f* points, int count);
