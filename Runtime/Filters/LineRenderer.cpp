/*
 * Keeps a list of points and hands it to the ribbon builder at each draw, together with widths and
 * colours. Changes to the points, the widths or the space report changed bounds, and
 * UpdateTransformInfo later works out the boxes from the points. Render brings local points into
 * world space first, so the builder normally sees world positions. Fewer than two points make no
 * segment: such a line is marked invisible and its draw returns early.
 */
#include "Runtime/Filters/LineRenderer.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Renderers/RendererPartTransfer.h"
#include "Runtime/Filters/RibbonDrawing.h"
#include "Runtime/Geometry/AABBUtility.h"

#include <algorithm>

namespace
{
constexpr TransferMetaFlags kLineHideInEditor = 0x800;

// The stored part of the builder's inputs: widths and colours.
struct StoredLineParameters
{
    LineParameters& parameters;

    static const char* GetTypeString() { return "LineParameters"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(parameters.startWidth, "startWidth", kLineHideInEditor);
        transfer.Transfer(parameters.endWidth, "endWidth", kLineHideInEditor);
        transfer.Transfer(parameters.m_StartColor, "m_StartColor", kLineHideInEditor);
        transfer.Transfer(parameters.m_EndColor, "m_EndColor", kLineHideInEditor);
    }
};
} // namespace

LineRenderer::LineRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererLine, label, mode)
{
    m_Parameters.m_StartColor = m_Parameters.m_EndColor = ColorRGBA32{};
    // There are no points yet; Reset or AwakeFromLoad makes the line visible.
    m_Visible = false;
}

void LineRenderer::RegisterClass() { RegisterObjectClass<LineRenderer>("LineRenderer", false); }

// Values stored under m_WorldSpace belong to the field that Transfer now calls m_UseWorldSpace.
void LineRenderer::InitializeClass() { RegisterFieldRename("LineRenderer", "m_WorldSpace", "m_UseWorldSpace"); }

void LineRenderer::Reset()
{
    Super::Reset();
    m_UseWorldSpace = true;
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_Parameters.m_StartColor = m_Parameters.m_EndColor = ColorRGBA32{255, 255, 255, 255};
    m_Visible = true;
}

void LineRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Derived from the loaded points, so it has to follow any change of their number.
    m_Visible = m_Positions.size() >= 2;
    if (!(mode & 1))
        BoundsChanged();
}

void LineRenderer::SetVertexCount(int count)
{
    if (count < 0)
    {
        ErrorString("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!");
        count = 0;
    }
    SetPendingUpdate(true);
    // Growing keeps the existing points and adds new ones at the origin, so going from 2 to 4
    // leaves two points there until they are set; shrinking drops points from the end.
    m_Positions.resize(std::size_t(count), Vector3f(0, 0, 0));
    m_Visible = m_Positions.size() >= 2;
    BoundsChanged();
}

void LineRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
    BoundsChanged();
}

void LineRenderer::SetColors(const ColorRGBAf& start, const ColorRGBAf& end)
{
    // Colours do not move any point, so the bounds stay valid.
    m_Parameters.m_StartColor = PackColor(start);
    m_Parameters.m_EndColor = PackColor(end);
}

void LineRenderer::SetUseWorldSpace(bool world)
{
    m_UseWorldSpace = world;
    BoundsChanged();
}

void LineRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    if (m_BoundsDirty)
        BoundsChanged();
}

void LineRenderer::UpdateTransformInfo()
{
    Transform* transform = GetTransformForRendering();
    // Without a transform the previous matrix and boxes stay as they are.
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    // The matrix has to be refreshed before the boxes, because the local-space case below uses it
    // to get the world box.
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform->CalculateTransformMatrix(info.worldMatrix);
    }
    if (!m_BoundsDirty)
        return;
    MinMaxAABB box;
    for (const Vector3f& p : m_Positions)
        box.Encapsulate(p);
    // An empty list gets the zero box, not the box of a MinMaxAABB that nothing was added to.
    const AABB points = m_Positions.empty() ? AABB::zero : ToAABB(box);
    // The box in the points' own space is exact and the other one is derived from it. Local points
    // (0, 0, 0) and (0, 0, 1) on an unrotated, unscaled object at x = 5 give a local centre of (0,
    // 0, 0.5) and a world centre of (5, 0, 0.5).
    if (m_UseWorldSpace)
    {
        info.worldAABB = points;
        TransformAABB(points, transform->GetWorldToLocalMatrix(), info.localAABB);
    }
    else
    {
        info.localAABB = points;
        TransformAABB(points, info.worldMatrix, info.worldAABB);
    }
}

void LineRenderer::Render(int, const ChannelAssigns& channels)
{
    const int count = int(m_Positions.size());
    if (count < 2)
        return;
    // Null stands for two cases: the points are in world space already, or there is no transform
    // to apply and they are drawn as stored.
    Transform* transform = m_UseWorldSpace ? nullptr : GetTransformForRendering();
    if (transform == nullptr)
    {
        // World-space points are drawn where they are stored, without a copy.
        DrawPoints(m_Positions.data(), count, channels);
        return;
    }
    // The transformed points live in a temporary, so m_Positions stays local and the next draw
    // starts from the same values.
    RibbonPoints points(count);
    for (int i = 0; i < count; ++i)
        points.data()[i] = transform->TransformPoint(m_Positions[std::size_t(i)]);
    DrawPoints(points.data(), count, channels);
}

void LineRenderer::DrawPoints(const Vector3f* points, int count, const ChannelAssigns& channels)
{
    // The line's bounds come from its stored points, not from the draw.
    m_Parameters.bounds = nullptr;
    m_Parameters.gradient = nullptr;
    DrawRibbon(*this, m_Parameters, points, count, channels);
}

template<class TransferFunction> void LineRenderer::Transfer(TransferFunction& transfer)
{
    // Reading and writing share this function, so the order of the calls is the order of the
    // fields in the binary data.
    TransferRendererPart(*this, transfer);
    transfer.Transfer(m_Positions, "m_Positions", kLineHideInEditor);
    StoredLineParameters stored{m_Parameters};
    transfer.Transfer(stored, "m_Parameters", kLineHideInEditor);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}

void LineRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void LineRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// The line's own fields are positions, widths, colours and a flag, none of them an object
// reference, so the base class has all there is to remap.
void LineRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { Renderer::VirtualTransfer(transfer); }
void LineRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
