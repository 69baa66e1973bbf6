/*
 * Draws a material over the visible renderers that lie inside a projector's volume. While active,
 * the projector is registered with the render manager under a queue derived from its material.
 * When called to render, it builds its matrices from its shape and transform, culls the visible
 * renderers against its own frustum, and redraws each remaining one with the projector's material.
 * Consistency checks keep the shape's divisors away from zero, and matrices that still come out
 * non-finite cancel the draw.
 */
#include "Runtime/Effects/Projector.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/SubShader.h"

#include <cmath>

namespace
{
constexpr int kOpaqueGeometryQueue = 2000;
constexpr int kProjectorDefaultQueue = 2501;

Matrix4x4f Product(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

Matrix4x4f ScaleMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale({x, y, z});
    return m;
}

Matrix4x4f TranslateMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate({x, y, z});
    return m;
}

// The identity with its first row replaced by (0, 0, 1, 0): x receives z.
Matrix4x4f DepthToFirstRow()
{
    // Storage is column-major, so element 8 is row 0, column 2: (0.2, 0.4, 0.7, 1) becomes (0.7,
    // 0.4, 0.7, 1).
    Matrix4x4f m;
    m[0] = 0;
    m[8] = 1;
    return m;
}

bool IsFiniteMatrix(const Matrix4x4f& m)
{
    for (float value : m.m_Data)
        if (!std::isfinite(value))
            return false;
    return true;
}

// Shifting a 32-bit value by 32 or more is undefined, so such layers, and negative ones cast to
// unsigned, yield no bit.
std::uint32_t LayerBit(std::uint32_t layer) { return layer < 32 ? 1u << layer : 0u; }

// Keeps the sign while enforcing a minimum size: 0 becomes 1e-8 and -1e-12 becomes -1e-8. NaN
// fails both comparisons and becomes 1e-8 as well.
float AwayFromZero(float value)
{
    if (std::abs(value) >= 1e-8f)
        return value;
    return value < 0 ? -1e-8f : 1e-8f;
}

void SetProjectorMatrix(GfxDevice& device, const char* name, const Matrix4x4f& value)
{
    int index = 0;
    // A name that is not a built-in matrix is silently skipped.
    if (GetBuiltinMatrixParamIndex(name, &index))
        device.GetBuiltinParamValues().SetMatrixParam(index, value);
}

// A slot whose material's shader asks not to be projected on.
bool SlotIgnoresProjectors(const BaseRenderer& renderer, int slot)
{
    // A slot without a material, shader or parsed shader counts as accepting projectors.
    const Ruvov::Material* material = renderer.GetMaterial(slot);
    const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    return parsed != nullptr && parsed->ignoreProjector;
}
} // namespace

Matrix4x4f ProjectorProjection(const ProjectorShape& shape)
{
    Matrix4x4f p;
    if (!shape.orthographic)
    {
        p.SetPerspective(shape.fieldOfView, shape.aspect, shape.nearClip, shape.farClip);
        return p;
    }
    // Half height and half width of the box. Depth maps to -1 at the near plane and 1 at the far
    // one: near 1 and far 5 give -0.5 and -1.5 for elements 10 and 14, so z = -1 yields -1 and z =
    // -5 yields 1.
    const float h = shape.orthographicSize;
    const float w = h * shape.aspect;
    const float depth = shape.farClip - shape.nearClip;
    p.SetZero();
    p[0] = 1.0f / w;
    p[5] = 1.0f / h;
    p[10] = -2.0f / depth;
    p[14] = -(shape.farClip + shape.nearClip) / depth;
    p[15] = 1.0f;
    return p;
}

bool ComputeProjectorMatrices(const ProjectorShape& shape, const Matrix4x4f& worldToLocalNoScale,
                              ProjectorMatrices& out)
{
    const Matrix4x4f& w = worldToLocalNoScale;
    // The projection looks along -z while the projector faces local +z, hence the flip.
    const Matrix4x4f projectionFlipped = Product(ProjectorProjection(shape), ScaleMatrix(1, 1, -1));
    // Maps the volume's cross-section to texture coordinates 0 to 1. The offset of 0.5 is applied
    // after projection, where it is multiplied by w and so survives the later divide: -1 becomes
    // 0, and 1 becomes 1.
    out.projector =
        Product(Product(TranslateMatrix(0.5f, 0.5f, 0), projectionFlipped), Product(ScaleMatrix(0.5f, 0.5f, 1), w));
    const float inverseFar = 1.0f / shape.farClip;
    // The x result is local depth over the far distance: depth 50 with far 100 gives 0.5.
    out.distance = Product(DepthToFirstRow(), Product(ScaleMatrix(inverseFar, inverseFar, inverseFar), w));
    const float inverseDepth = 1.0f / (shape.farClip - shape.nearClip);
    const float n = shape.nearClip;
    // The x result runs from 0 at the near plane to 1 at the far plane: near 10, far 110 and depth
    // 60 give 0.5. The shift must happen before the scale.
    out.clip = Product(DepthToFirstRow(), Product(ScaleMatrix(inverseDepth, inverseDepth, inverseDepth),
                                                  Product(TranslateMatrix(-n, -n, -n), w)));
    out.worldToClip = Product(projectionFlipped, w);
    // An orthographic shape may have a far plane of 0, which makes inverseFar infinite; this test
    // then rejects the result. The matrices in out have been written even when it returns false.
    return IsFiniteMatrix(out.projector) && IsFiniteMatrix(out.distance) && IsFiniteMatrix(out.clip) &&
           IsFiniteMatrix(out.worldToClip);
}

int ProjectorRenderQueue(const Ruvov::Material* material)
{
    if (material == nullptr)
        return kProjectorDefaultQueue;
    const int queue = material->GetActualRenderQueue();
    // A material in the opaque queue, 2000, is moved to 2501 so the projection is drawn after the
    // surfaces it falls on; a queue of 3000 stays as it is.
    return queue == kOpaqueGeometryQueue ? kProjectorDefaultQueue : queue;
}

// Behaviours start enabled; the material starts empty.
Projector::Projector(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Projector::~Projector()
{
    // The manager may be null here. If it exists, it must not keep a pointer to the destroyed
    // object.
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCustomRenderable(this);
}

void Projector::RegisterClass() { RegisterObjectClass<Projector>("Projector", false); }

void Projector::InitializeClass()
{
    // The last argument has to match the field name used in Transfer.
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphicSize", "m_OrthographicSize");
}

void Projector::Reset()
{
    Super::Reset();
    m_NearClipPlane = 0.1f;
    m_FarClipPlane = 100.0f;
    m_FieldOfView = 60.0f;
    m_AspectRatio = 1.0f;
    m_Orthographic = false;
    m_OrthographicSize = 10.0f;
    m_IgnoreLayers.m_Bits = 0;
}

void Projector::CheckConsistency()
{
    Super::CheckConsistency();
    // An orthographic volume may start behind the projector or run backwards, so only a minimum
    // depth is enforced, in the direction it already has: near 5 and far 4.995 give far 4.99.
    if (m_Orthographic)
    {
        const float depth = m_FarClipPlane - m_NearClipPlane;
        if (std::abs(depth) < 0.01f)
            m_FarClipPlane = m_NearClipPlane + (depth < 0 ? -0.01f : 0.01f);
    }
    else
    {
        // Near is fixed first because far is measured from it: 0 and 0 become 0.01 and 0.02.
        if (m_NearClipPlane < 0.01f)
            m_NearClipPlane = 0.01f;
        if (m_FarClipPlane < m_NearClipPlane + 0.01f)
            m_FarClipPlane = m_NearClipPlane + 0.01f;
    }
    // The projection divides by values derived from these, so zero is not allowed, though negative
    // values are kept.
    m_FieldOfView = AwayFromZero(m_FieldOfView);
    m_AspectRatio = AwayFromZero(m_AspectRatio);
    m_OrthographicSize = AwayFromZero(m_OrthographicSize);
}

template<class TransferFunction> void Projector::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kMeta = 0x800;
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", kMeta);
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", kMeta);
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", kMeta);
    transfer.Transfer(m_AspectRatio, "m_AspectRatio");
    transfer.Transfer(m_Orthographic, "m_Orthographic");
    // Pads after the one-byte flag so the next float starts at an aligned offset.
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "m_OrthographicSize");
    transfer.Transfer(m_Material, "m_Material", kMeta);
    transfer.Transfer(m_IgnoreLayers, "m_IgnoreLayers");
}

void Projector::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Projector::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// The full transfer is needed here because m_Material is an object reference.
void Projector::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Projector::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Projector::AddToManager()
{
    RenderManager& manager = GetRenderManager();
    // Removing first prevents a double registration when this is called again, and lets the object
    // move to a new queue.
    manager.RemoveCustomRenderable(this);
    manager.AddCustomRenderable(this, ProjectorRenderQueue(m_Material));
}

void Projector::RemoveFromManager() { GetRenderManager().RemoveCustomRenderable(this); }

ProjectorShape Projector::GetShape() const
{
    return ProjectorShape{m_NearClipPlane, m_FarClipPlane, m_FieldOfView, m_AspectRatio, m_Orthographic,
                          m_OrthographicSize};
}

void Projector::RenderRenderable(const VisibleSet& visible)
{
    Ruvov::Material* material = m_Material;
    GfxDevice* device = GetGfxDevice();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // A camera that renders with a replacement shader gets no projection at all.
    if (material == nullptr || visible.replacementShader != nullptr || device == nullptr || camera == nullptr ||
        gameObject == nullptr)
        return;
    if ((camera->GetCullingMask() & LayerBit(gameObject->GetLayer())) == 0)
        return;
    Shader* shader = material->GetShader();
    const ZudadoDor::ParsedShader* parsed = shader != nullptr ? shader->GetParsedShader() : nullptr;
    // Also guards the access to subShaders[0] below.
    if (parsed == nullptr || parsed->subShaders.empty())
        return;
    ProjectorMatrices matrices;
    if (!ComputeProjectorMatrices(GetShape(), gameObject->GetTransform()->GetWorldToLocalMatrixNoScale(), matrices))
        return;

    // Drawing the renderers overwrites these matrices, so they are put back at the end for
    // whatever is drawn next.
    const Matrix4x4f savedView = device->GetViewMatrix();
    const Matrix4x4f savedWorld = device->GetWorldMatrix();
    Plane planes[6];
    // The planes come from a world-space matrix, so they can be tested directly against world
    // bounding boxes.
    ExtractProjectionPlanes(matrices.worldToClip, planes);
    const int passCount = parsed->subShaders[0]->passCount;
    for (const VisibleRendererRecord& node : visible.visibleRenderers)
    {
        BaseRenderer& renderer = *node.renderer;
        if (!IntersectAABBFrustumFull(node.transformInfo.worldAABB, planes) ||
            (m_IgnoreLayers.m_Bits & LayerBit(std::uint32_t(renderer.GetLayer()))) != 0)
            continue;
        const TransformInfo& info = renderer.GetTransformInfo();
        // Multiplying by the object's world matrix lets the shader start from object-space
        // vertices, so all three must be set anew for each renderer.
        SetProjectorMatrix(*device, "_Projector", Product(matrices.projector, info.worldMatrix));
        SetProjectorMatrix(*device, "_ProjectorDistance", Product(matrices.distance, info.worldMatrix));
        SetProjectorMatrix(*device, "_ProjectorClip", Product(matrices.clip, info.worldMatrix));
        SetupObjectMatrix(*device, info.worldMatrix, int(info.transformType));
        for (int pass = 0; pass < passCount; ++pass)
        {
            // A pass that returns no channels is skipped, and the remaining passes are still
            // tried.
            const ChannelAssigns* channels = material->SetPassWithShader(pass, shader, 0);
            if (channels == nullptr)
                continue;
            const int slots = renderer.GetMaterialCount();
            // Each slot's own material only decides whether it is skipped; the drawing uses the
            // projector's pass.
            for (int slot = 0; slot < slots; ++slot)
                if (!SlotIgnoresProjectors(renderer, slot))
                    renderer.Render(renderer.GetSubsetIndex(slot), *channels);
        }
    }
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}
