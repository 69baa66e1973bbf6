/*
 * Records where a moving object has been and draws that path as a ribbon. UpdateRenderer drops
 * expired points, samples the position when a transform message or Reset has asked for it and, if
 * set to, destroys the game object once its trail has run out. Render passes the points to
 * DrawRibbon and refits the bounds to what was drawn. m_Points and m_Times are parallel lists,
 * newest first, and must be pushed, popped and cleared together.
 */
#include "Runtime/Filters/TrailRenderer.h"

#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/RendererPartTransfer.h"
#include "Runtime/Filters/RibbonDrawing.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>

namespace
{
constexpr TransferMetaFlags kTrailHideInEditor = 0x800;
// Due at the next delayed-call pass.
constexpr float kDestroyAtOnce = -100.0f;

// The five colours, stored as "m_Color[0]" ... "m_Color[4]".
struct StoredGradient
{
    // Borrowed from the renderer, not owned: reading writes straight into its m_Colors, which must
    // have kColorCount entries.
    ColorRGBA32* colors;

    static const char* GetTypeString() { return "Gradient"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
        for (int i = 0; i < TrailRenderer::kColorCount; ++i)
            transfer.Transfer(colors[i], kNames[i]);
    }
};

float CurrentTime()
{
    const Object* manager = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    // Without a time manager the time is 0, so points recorded at 0 do not expire while m_Time is
    // zero or more.
    return manager != nullptr ? float(static_cast<const TimeManager*>(manager)->GetCurTime()) : 0.0f;
}
} // namespace

TrailRenderer::TrailRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererTrail, label, mode)
{
    m_Parameters.gradient = m_Colors;
}

void TrailRenderer::RegisterClass() { RegisterObjectClass<TrailRenderer>("TrailRenderer", false); }

void TrailRenderer::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<TrailRenderer*>(receiver)->TransformChanged(); },
        kIntParameter);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i] = ColorRGBA32{255, 255, 255, 255};
    // Only the alpha of the last colour is cleared, so the table runs from opaque white to fully
    // transparent.
    m_Colors[kColorCount - 1].a = 0;
    m_Time = 5.0f;
    m_MinVertexDistance = 0.1f;
    // Asks for a first point even if the object never moves.
    m_NeedsSample = true;
    m_Points.clear();
    m_Times.clear();
}

void TrailRenderer::TransformChanged()
{
    Renderer::TransformChanged();
    // Only a flag is set, so several moves between two updates collapse into one sample.
    m_NeedsSample = true;
}

// Only enlarges the box; shrinking is left to Render. The point is padded on each axis by half the
// wider end's width, as the ribbon reaches to both sides of its path: widths 1 and 3 give a
// padding of 1.5.
void TrailRenderer::GrowBounds(const Vector3f& point)
{
    const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const Vector3f half(h, h, h);
    const Vector3f lo = point - half, hi = point + half;
    m_Bounds.m_Min = Vector3f(std::min(m_Bounds.m_Min.x, lo.x), std::min(m_Bounds.m_Min.y, lo.y),
                              std::min(m_Bounds.m_Min.z, lo.z));
    m_Bounds.m_Max = Vector3f(std::max(m_Bounds.m_Max.x, hi.x), std::max(m_Bounds.m_Max.y, hi.y),
                              std::max(m_Bounds.m_Max.z, hi.z));
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    const float now = CurrentTime();
    // The oldest point is at the back, so the loop can stop at the first one still alive. With
    // m_Time 5, a point recorded at 2 is dropped once the time passes 7, but stays at exactly 7.
    while (!m_Times.empty() && now > m_Time + m_Times.back())
    {
        m_Points.pop_back();
        m_Times.pop_back();
    }
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (m_NeedsSample && transform != nullptr)
    {
        const Vector3f p = transform->GetPosition();
        const float limit = m_MinVertexDistance * m_MinVertexDistance;
        // Compares squares to avoid a square root: a minimum distance of 0.5 gives a limit of
        // 0.25, and a move of exactly 0.5 adds no point. The first point has no predecessor and is
        // taken unconditionally.
        if (m_Points.empty() || SqrMagnitude(p - m_Points.front()) > limit)
        {
            m_Points.push_front(p);
            m_Times.push_front(now);
        }
        GrowBounds(m_Points.front());
        BoundsChanged();
    }
    // The trail must have had two points before its end counts. Otherwise a new object that has
    // not moved yet would be destroyed at its first update.
    if (m_Points.size() > 1)
        m_Armed = true;
    else if (m_Autodestruct && m_Armed && IsWorldPlaying() && gameObject != nullptr)
    {
        DestroyObjectDelayed(gameObject, kDestroyAtOnce);
        m_Armed = false; // asked once
    }
    // Points expire with time, not movement, so updates have to go on while the object stands
    // still.
    SetPendingUpdate(true);
    m_NeedsSample = false;
}

void TrailRenderer::UpdateTransformInfo()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    info.invScale = 1.0f;
    info.transformType = transform->CalculateTransformMatrix(info.worldMatrix);
    // The points are world positions, so m_Bounds already is the world box. The local box is
    // derived backwards from it with position and rotation only.
    info.worldAABB = ToAABB(m_Bounds);
    InverseTransformAABB(info.worldAABB, transform->GetPosition(), transform->GetRotation(), info.localAABB);
}

void TrailRenderer::Render(int, const ChannelAssigns& channels)
{
    const int count = int(m_Points.size());
    // One point makes no segment to draw.
    if (count < 2)
        return;
    // Works on a copy, since a deque is not one contiguous array and the head is overwritten below
    // while the recorded point has to stay as it was sampled.
    RibbonPoints points(count);
    std::copy(m_Points.begin(), m_Points.end(), points.data());
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
        points.data()[0] = transform->GetPosition(); // the head sticks to the object

    MinMaxAABB drawn;
    m_Parameters.bounds = &drawn;
    m_Parameters.gradient = m_Colors;
    m_Parameters.startWidth = m_StartWidth;
    m_Parameters.endWidth = m_EndWidth;
    const bool built = DrawRibbon(*this, m_Parameters, points.data(), count, channels);
    // `drawn` is a local, so the stored pointer must not outlive this call. It is cleared before
    // the early return as well.
    m_Parameters.bounds = nullptr;
    if (!built)
        return;

    const float h = std::max(m_StartWidth, m_EndWidth) * 0.5f;
    const Vector3f half(h, h, h);
    // This is where the box shrinks again after old points have gone. A drawn range of 0 to 10 on
    // x with a greatest width of 1 becomes -0.5 to 10.5.
    const MinMaxAABB refit{drawn.m_Min - half, drawn.m_Max + half};
    // An unchanged box is not reported, which spares a resting trail a notification at each draw.
    if (!(refit.m_Min == m_Bounds.m_Min) || !(refit.m_Max == m_Bounds.m_Max))
    {
        m_Bounds = refit;
        BoundsChanged();
    }
}

template<class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer)
{
    TransferRendererPart(*this, transfer);
    transfer.Transfer(m_Time, "m_Time", kTrailHideInEditor);
    transfer.Transfer(m_StartWidth, "m_StartWidth", kTrailHideInEditor);
    transfer.Transfer(m_EndWidth, "m_EndWidth", kTrailHideInEditor);
    StoredGradient gradient{m_Colors};
    transfer.Transfer(gradient, "m_Colors", kTrailHideInEditor);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // Loading with autodestruct off forgets an earlier trail, so switching it on later does not
    // destroy the object for a trail that ended before the load.
    if constexpr (TransferFunction::IsReading())
        if (!m_Autodestruct)
            m_Armed = false;
}

void TrailRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void TrailRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// Goes straight to the base class: the fields added here are numbers, colours and a flag, with no
// object references to remap.
void TrailRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { Renderer::VirtualTransfer(transfer); }
void TrailRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
