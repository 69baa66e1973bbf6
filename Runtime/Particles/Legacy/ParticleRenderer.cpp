#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Renderers/RendererPartTransfer.h"
#include "Runtime/Renderers/RendererTypes.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
constexpr std::uint32_t kLegacyQuadChannels = kVertexMask | kNormalMask | kColorMask | kTexCoord0Mask;
constexpr float kHalfSqrt2 = 0.70710677f;
constexpr float kMinSquaredSpeed = 0.00001f;

// The corners' forms once the mode is known; the rotated ones take over
// from the first rotated particle of a draw.
enum LegacyQuadForm
{
    kFormBillboard,
    kFormRotatedBillboard,
    kFormStretchedForward,
    kFormStretched,
    kFormPlane,
    kFormRotatedPlane,
    kFormDegenerate,
};

LegacyQuadForm FormOfMode(std::int32_t mode)
{
    switch (mode)
    {
    case kLegacyBillboard:
    case kLegacySortedBillboard: return kFormBillboard;
    case kLegacyStretchedForward: return kFormStretchedForward;
    case kLegacyStretched: return kFormStretched;
    case kLegacyHorizontalBillboard:
    case kLegacyVerticalBillboard: return kFormPlane;
    default: return kFormDegenerate;
    }
}

// The texture coordinates of the four corners (C0..C3).
struct CornerUVs
{
    float u[4];
    float v[4];
};

CornerUVs PlainUVs() { return {{0.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}; }

// The rectangle a particle shows: its life so far times the sheet's
// frames, wrapped. NaN energies give the first rectangle.
CornerUVs SheetUVs(const DynamicArray<Vector4f>& rects, float cycles, const Particle& p)
{
    float t = p.energy / p.startEnergy;
    if (!(t > 0.0f))
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    const std::size_t count = rects.size();
    const float frames = std::floor(float(count) * cycles);
    const float position = (1.0f - t) * frames;
    // Past the range of the index type the index is 0, as for NaN.
    const std::uint64_t index = position > 0.0f && position < 1.8e19f ? std::uint64_t(position) : 0u;
    const Vector4f& r = rects[std::size_t(index % count)];
    return {{r.x, r.x + r.z, r.x + r.z, r.x}, {r.y + r.w, r.y + r.w, r.y, r.y}};
}

// The size cap at view depth z.
float LimitSize(float size, float z, const ParticleRenderer::QuadFrame& frame)
{
    const float limit = frame.orthographic ? frame.sizeConstant : frame.sizeDepthFactor * z;
    return std::min(size, limit);
}

void WriteCorner(LegacyParticleVertex& out, const Vector3f& position, ColorRGBA32 color, float u, float v)
{
    out.position = position;
    out.normal = Vector3f(0.0f, 0.0f, 1.0f);
    out.color = color;
    out.u = u;
    out.v = v;
}

// The stretch: the point the quad runs to and the other end's depth.
Vector3f StretchedEnd(const ParticleRenderer::Settings& s, const ParticleRenderer::QuadFrame& frame, const Particle& p,
                      float sign)
{
    const Vector3f v = p.velocity - s.cameraVelocityScale * frame.cameraVelocity;
    const float squared = SqrMagnitude(v);
    const float k = squared > kMinSquaredSpeed ? s.velocityScale + s.lengthScale * p.size / std::sqrt(squared) : 0.0f;
    return frame.toView.MultiplyPoint3(p.position + sign * k * v);
}

void ComputeCorners(LegacyQuadForm form, const ParticleRenderer::Settings& s, const ParticleRenderer::QuadFrame& frame,
                    const Particle& p, Vector3f c[4])
{
    const Vector3f center = frame.toView.MultiplyPoint3(p.position);
    switch (form)
    {
    case kFormBillboard:
    {
        const float h = LimitSize(p.size, center.z, frame) * 0.5f;
        c[0] = center + Vector3f(-h, h, 0.0f);
        c[1] = center + Vector3f(h, h, 0.0f);
        c[2] = center + Vector3f(h, -h, 0.0f);
        c[3] = center + Vector3f(-h, -h, 0.0f);
        return;
    }
    case kFormRotatedBillboard:
    {
        const float h = LimitSize(p.size, center.z, frame) * 0.5f;
        const float co = std::cos(p.rotation), si = std::sin(p.rotation);
        const Vector3f a = h * Vector3f(si - co, si + co, 0.0f);
        const Vector3f b = h * Vector3f(si + co, co - si, 0.0f);
        c[0] = center + a;
        c[1] = center + b;
        c[2] = center - a;
        c[3] = center - b;
        return;
    }
    case kFormStretchedForward:
    {
        const Vector3f q = StretchedEnd(s, frame, p, 1.0f);
        const float h = LimitSize(p.size, q.z, frame) * 0.5f;
        float dx = q.x - center.x, dy = q.y - center.y;
        if (dx * dx + dy * dy < kMinSquaredSpeed)
        {
            dx = 1.0f;
            dy = 0.0f;
        }
        const float length = std::sqrt(dx * dx + dy * dy);
        const Vector3f w(-dy * h / length, dx * h / length, 0.0f);
        c[0] = center + w;
        c[1] = q + w;
        c[2] = q - w;
        c[3] = center - w;
        return;
    }
    case kFormStretched:
    {
        const Vector3f q = StretchedEnd(s, frame, p, -1.0f);
        const float h = LimitSize(p.size, q.z, frame) * 0.5f;
        float ax = q.y * center.z - q.z * center.y;
        float ay = q.z * center.x - q.x * center.z;
        const float length = std::sqrt(ax * ax + ay * ay);
        if (length > 0.0f)
        {
            ax /= length;
            ay /= length;
        }
        else
            ax = ay = 0.0f;
        const Vector3f w(h * ax, h * ay, 0.0f);
        c[0] = center + w;
        c[1] = q + w;
        c[2] = q - w;
        c[3] = center - w;
        return;
    }
    case kFormPlane:
    {
        const float h = LimitSize(p.size, center.z - kHalfSqrt2 * p.size, frame) * 0.5f;
        const Vector3f& A = frame.planeA;
        const Vector3f& B = frame.planeB;
        c[0] = frame.toView.MultiplyPoint3(p.position + h * (B - A));
        c[1] = frame.toView.MultiplyPoint3(p.position + h * (A + B));
        c[2] = frame.toView.MultiplyPoint3(p.position + h * (A - B));
        c[3] = frame.toView.MultiplyPoint3(p.position - h * (A + B));
        return;
    }
    case kFormRotatedPlane:
    {
        const float h = LimitSize(p.size, center.z, frame) * 0.5f;
        const float co = std::cos(p.rotation), si = std::sin(p.rotation);
        const Vector3f a = h * (co * frame.planeA + si * frame.planeB);
        const Vector3f b = h * (co * frame.planeB - si * frame.planeA);
        c[0] = frame.toView.MultiplyPoint3(p.position + a);
        c[1] = frame.toView.MultiplyPoint3(p.position + b);
        c[2] = frame.toView.MultiplyPoint3(p.position - a);
        c[3] = frame.toView.MultiplyPoint3(p.position - b);
        return;
    }
    case kFormDegenerate: break;
    }
    c[0] = c[1] = c[2] = c[3] = Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

template<class TransferFunction> void UVAnimation::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(xTile, "x Tile", kLegacyParticleSettingMetaFlag);
    transfer.Transfer(yTile, "y Tile", kLegacyParticleSettingMetaFlag);
    transfer.Transfer(cycles, "cycles", kLegacyParticleSettingMetaFlag);
}

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticle, label, mode)
{
    m_Visible = false;
}

void ParticleRenderer::RegisterClass() { RegisterObjectClass<ParticleRenderer>("ParticleRenderer", false); }

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_Settings = Settings();
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    Settings& s = m_Settings;
    s.maxParticleSize = s.maxParticleSize > 0.0f ? s.maxParticleSize : 0.0f;
    s.uvAnimation.xTile = std::max(s.uvAnimation.xTile, 1);
    s.uvAnimation.yTile = std::max(s.uvAnimation.yTile, 1);
    s.uvAnimation.cycles = s.uvAnimation.cycles > 0.0f ? s.uvAnimation.cycles : 0.0f;
}

void ParticleRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    BuildUVRects();
}

template<class TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    TransferRendererPart(*this, transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.SetVersion(2);
    transfer.Transfer(m_Settings.cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_Settings.stretchParticles, "m_StretchParticles", kLegacyParticleSettingMetaFlag);
    transfer.Transfer(m_Settings.lengthScale, "m_LengthScale", kLegacyParticleSettingMetaFlag);
    transfer.Transfer(m_Settings.velocityScale, "m_VelocityScale");
    transfer.Transfer(m_Settings.maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_Settings.uvAnimation, "UV Animation");
}

void ParticleRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ParticleRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ParticleRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void ParticleRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

template void ParticleRenderer::Transfer(BinaryWriteTransfer&);
template void ParticleRenderer::Transfer(BinaryReadTransfer&);

void ParticleRenderer::BuildUVRects()
{
    UVAnimation& sheet = m_Settings.uvAnimation;
    sheet.xTile = std::max(sheet.xTile, 1);
    sheet.yTile = std::max(sheet.yTile, 1);
    m_UVRects.clear_dealloc();
    const std::int64_t count = std::int64_t(sheet.xTile) * std::int64_t(sheet.yTile);
    // A sheet whose rectangle count leaves the int range, or a table the
    // memory manager refuses, gives plain coordinates.
    if (count == 1 || count > std::numeric_limits<std::int32_t>::max() || !m_UVRects.resize(std::size_t(count)))
    {
        m_UVRects.clear_dealloc();
        return;
    }
    const float x = float(sheet.xTile), y = float(sheet.yTile);
    for (std::int64_t i = 0; i < count; ++i)
    {
        const float column = float(i % sheet.xTile), row = float(i / sheet.xTile);
        m_UVRects[std::size_t(i)] = Vector4f{column / x, 1.0f - 1.0f / y - row / y, 1.0f / x, 1.0f / y};
    }
}

ParticleEmitter* ParticleRenderer::FindEmitter() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleEmitter>() : nullptr;
}

void ParticleRenderer::UpdateRenderer()
{
    if (ParticleEmitter* emitter = FindEmitter())
    {
        const bool hasParticles = !emitter->GetParticles().empty();
        SetVisible(hasParticles);
        if (hasParticles)
            BoundsChanged();
    }
    else
        SetPendingUpdate(false);
    Super::UpdateRenderer();
}

void ParticleRenderer::UpdateLegacyBounds()
{
    TransformInfo& info = m_TransformInfo;
    ParticleEmitter* emitter = FindEmitter();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    // An emitter that never had a particle has an empty box, which has no
    // centre: it is treated as no box at all.
    const bool empty = emitter == nullptr || emitter->GetEmitterState().bounds.m_Min.x >
                                                 emitter->GetEmitterState().bounds.m_Max.x;
    if (empty || transform == nullptr)
    {
        info.localAABB = info.worldAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    const LegacyEmitterState& state = emitter->GetEmitterState();
    MinMaxAABB box = state.bounds;
    if (m_Settings.stretchParticles == kLegacyStretched)
        for (const Particle& p : emitter->GetParticles())
        {
            const float squared = SqrMagnitude(p.velocity);
            if (squared > kMinSquaredSpeed)
                box.Encapsulate(p.position -
                                p.velocity * (m_Settings.velocityScale + m_Settings.lengthScale * p.size / std::sqrt(squared)));
        }
    const float pad = state.grownMaxSize * kHalfSqrt2;
    box.m_Min = box.m_Min - Vector3f(pad, pad, pad);
    box.m_Max = box.m_Max + Vector3f(pad, pad, pad);
    const AABB bounds = ToAABB(box);
    if (state.worldSpace)
    {
        info.worldAABB = bounds;
        InverseTransformAABB(bounds, transform->GetPosition(), transform->GetRotation(), info.localAABB);
    }
    else
    {
        info.localAABB = bounds;
        TransformAABBWithRotation(bounds, transform->GetPosition(), transform->GetRotation(), info.worldAABB);
    }
}

void ParticleRenderer::UpdateTransformInfo()
{
    Transform* transform = GetTransformForRendering();
    if (transform == nullptr)
        return;
    if (m_TransformDirty)
    {
        m_TransformInfo.invScale = 1.0f;
        m_TransformInfo.transformType = transform->CalculateTransformMatrix(m_TransformInfo.worldMatrix);
    }
    if (m_BoundsDirty)
        UpdateLegacyBounds();
    m_TransformDirty = false;
    m_BoundsDirty = false;
}

void ParticleRenderer::SortByDepth(const Matrix4x4f& toView, Particle* particles, std::size_t count)
{
    if (count < 2 || !m_SortDepths.reserve(count))
        return;
    m_SortDepths.resize(count);
    float* depth = m_SortDepths.data();
    const float r0 = toView.Get(2, 0), r1 = toView.Get(2, 1), r2 = toView.Get(2, 2);
    for (std::size_t i = 0; i < count; ++i)
        depth[i] = r0 * particles[i].position.x + r1 * particles[i].position.y + r2 * particles[i].position.z;
    std::size_t i = 0;
    while (i + 1 < count)
    {
        if (depth[i] > depth[i + 1])
        {
            std::swap(depth[i], depth[i + 1]);
            std::swap(particles[i], particles[i + 1]);
            i = i > 0 ? i - 1 : i + 1;
        }
        else
            ++i;
    }
}

void ParticleRenderer::WriteQuads(const QuadFrame& frame, const Particle* particles, std::size_t count,
                                  LegacyParticleVertex* out) const
{
    LegacyQuadForm form = FormOfMode(m_Settings.stretchParticles);
    const bool sheet = !m_UVRects.empty();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Particle& p = particles[i];
        if (p.rotation != 0.0f)
        {
            if (form == kFormBillboard)
                form = kFormRotatedBillboard;
            else if (form == kFormPlane)
                form = kFormRotatedPlane;
        }
        Vector3f corners[4];
        ComputeCorners(form, m_Settings, frame, p, corners);
        const CornerUVs uv = sheet ? SheetUVs(m_UVRects, m_Settings.uvAnimation.cycles, p) : PlainUVs();
        for (int k = 0; k < 4; ++k)
            WriteCorner(out[i * 4 + k], corners[k], p.color, uv.u[k], uv.v[k]);
    }
}

void ParticleRenderer::Render(int, const ChannelAssigns& channels)
{
    ParticleEmitter* emitter = FindEmitter();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    GfxDevice* device = GetGfxDevice();
    if (emitter == nullptr || emitter->GetParticles().empty() || camera == nullptr || device == nullptr)
        return;
    ParticleArray& particles = emitter->GetParticles();
    const LegacyEmitterState& state = emitter->GetEmitterState();
    Transform& transform = *GetGameObjectPtr()->GetTransform();

    QuadFrame frame;
    const std::int32_t mode = m_Settings.stretchParticles;
    if (mode == kLegacyHorizontalBillboard)
    {
        frame.planeA = Vector3f(1.0f, 0.0f, 0.0f);
        frame.planeB = Vector3f(0.0f, 0.0f, 1.0f);
    }
    else if (mode == kLegacyVerticalBillboard)
    {
        Transform* cameraTransform = camera->GetGameObjectPtr() ? camera->GetGameObjectPtr()->GetTransform() : nullptr;
        const Vector3f f = cameraTransform != nullptr
                               ? RotateVectorByQuat(cameraTransform->GetRotation(), Vector3f(0.0f, 0.0f, 1.0f))
                               : Vector3f(0.0f, 0.0f, 1.0f);
        const float length = std::sqrt(f.x * f.x + f.z * f.z);
        frame.planeA = length > 0.00001f ? Vector3f(f.z, 0.0f, -f.x) / length : Vector3f(0.0f, 0.0f, 0.0f);
        frame.planeB = Vector3f(0.0f, 1.0f, 0.0f);
    }
    const Matrix4x4f view = device->GetViewMatrix();
    if (state.worldSpace)
    {
        frame.toView = view;
        frame.cameraVelocity = camera->GetVelocity();
    }
    else
    {
        const Matrix4x4f toWorld = transform.GetLocalToWorldMatrixNoScale();
        MultiplyMatrices4x4(&view, &toWorld, &frame.toView);
        frame.cameraVelocity = transform.InverseTransformDirection(camera->GetVelocity());
    }
    const float width = camera->GetFarPlaneWorldWidth();
    frame.orthographic = camera->GetOrthographic();
    frame.sizeConstant = width * m_Settings.maxParticleSize;
    frame.sizeDepthFactor = -(width * m_Settings.maxParticleSize) / camera->GetFar();

    if (mode == kLegacySortedBillboard)
        SortByDepth(frame.toView, particles.data(), particles.size());

    const std::size_t count = particles.size();
    const std::uint32_t vertexCount = std::uint32_t(count * 4);
    DynamicVBO& vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.AcquireChunk(kLegacyQuadChannels, vertexCount, 0, kPrimitiveQuads, &vertices, &indices) || vertices == nullptr)
        return;
    WriteQuads(frame, particles.data(), count, static_cast<LegacyParticleVertex*>(vertices));
    vbo.CommitChunk(vertexCount, 0);
    device->SetViewMatrix(Matrix4x4f());
    if (const MaterialPropertyBlock* block = GetCustomProperties())
        device->SetMaterialProperties(block->GetProperties().data(), block->GetProperties().size(),
                                      block->GetValues().data(), block->GetValues().size());
    vbo.DrawCommittedChunk(channels);
    device->SetViewMatrix(view);
}
