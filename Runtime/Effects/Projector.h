#pragma once
// Projects a material onto the visible renderers inside its frustum (decals,
// blob shadows, cookies). It has no geometry: while enabled it is one of the
// render manager's custom renderables at its material's queue, and when a
// camera's loop reaches that queue it draws each receiver again with the
// material and three matrices from world space into projector space.
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Objects/PPtr.h"

namespace Ruvov
{
class Material;
}

// The projection of a projector and what it is built from.
struct ProjectorShape
{
    float nearClip = 0.1f;
    float farClip = 100.0f;
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
};

struct ProjectorMatrices
{
    Matrix4x4f projector;  // into texture space, "_Projector"
    Matrix4x4f distance;   // x: local z / far, "_ProjectorDistance"
    Matrix4x4f clip;       // x: (local z - near) / (far - near), "_ProjectorClip"
    Matrix4x4f worldToClip; // the frustum the receivers are culled against
};

Matrix4x4f ProjectorProjection(const ProjectorShape& shape);
// False (and nothing to draw) when the shape gives a degenerate or
// non-finite matrix: zero aspect or field of view, NaN planes.
bool ComputeProjectorMatrices(const ProjectorShape& shape, const Matrix4x4f& worldToLocalNoScale,
                              ProjectorMatrices& out);
// The queue a projector registers at: its material's, 2501 for 2000 and without a material.
int ProjectorRenderQueue(const Ruvov::Material* material);

class Projector : public Behaviour, public Renderable
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 119;

    Projector(MemoryLabel label, ObjectCreationMode mode);
    ~Projector() override;
    static const char* GetTypeString() { return "Projector"; }
    static void RegisterClass();
    // Registers the renames of the two orthographic fields.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void RenderRenderable(const VisibleSet& visible) override;
    ProjectorShape GetShape() const;

    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_AspectRatio = 1.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0f;
    BitField m_IgnoreLayers{0};
    PPtr<Ruvov::Material> m_Material;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
};
