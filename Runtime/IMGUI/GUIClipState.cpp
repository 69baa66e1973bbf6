/*
 * Maintains nested clip areas in unclipped coordinates and translates the event into the innermost
 * one. Begin saves the absolute mouse positions and lays down a root area; every later change of
 * stack or matrix ends in Apply, which recomputes the local values from those saved positions, so
 * nesting accumulates no error in the event. For Repaint the same step also sets up the device.
 * End puts the absolute values back into the event.
 */
#include "Runtime/IMGUI/GUIClipState.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kPushEmptyLine = 61;
constexpr int kPopInvalidLine = 72;
constexpr int kPoppingMoreLine = 96;
constexpr int kPushingMoreLine = 98;
constexpr int kSingularMatrixLine = 147;

// The scroll offset of 10000 cancels the position of -10000, so local and absolute coordinates
// agree in the root area.
const GUIClip kRootClip{Rectf{-10000, -10000, 40000, 40000}, Vector2f{10000, 10000}, Vector2f{0, 0}};

Vector2f ClipDifference(Vector2f a, Vector2f b) { return {a.x - b.x, a.y - b.y}; }

// Left and top edges are inside, right and bottom edges outside: adjoining areas never both claim
// a point, and an empty area contains none.
bool ClipContains(const Rectf& r, Vector2f p) { return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height; }

// The pixel size of what is drawn into: the active render texture, else the screen.
void ClipTargetPixelSize(float& width, float& height)
{
    if (const RenderTexture* target = RenderTexture::GetActive())
    {
        width = float(target->GetDataWidth());
        height = float(target->GetDataHeight());
        return;
    }
    const ScreenManager* screen = GetScreenManagerPtr();
    width = screen ? float(screen->GetWidth()) : 0.0f;
    height = screen ? float(screen->GetHeight()) : 0.0f;
}

// Rounds halves up, so 10.5 becomes 11; a negative size counts as 0.
float ClipPixelSpan(float size) { return size < 0 ? 0.0f : std::trunc(size + 0.5f); }
} // namespace

Vector2f MultiplyGUIPoint(const Matrix4x4f& m, Vector2f p)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 3);
    // Written as a negated comparison so that a NaN also takes this branch.
    if (!(std::fabs(w) > 1e-7f))
        return {0, 0};
    return {(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 3)) / w,
            (m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 3)) / w};
}

void GUIClipState::Begin(InputEvent& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    // The previous position is stored in absolute form because the delta has to be recomputed
    // under each new clip and matrix.
    m_AbsoluteLastMousePosition = ClipDifference(event.mousePosition, event.delta);
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    m_Stack.clear();
    // The root must be in place before Apply, which does nothing on an empty stack.
    m_Stack.push_back(kRootClip);
    Apply(event);
}

void GUIClipState::End(InputEvent& event)
{
    // Ignored and used events may end unbalanced without a log line.
    if (m_Stack.size() != 1 && event.type != InputEvent::kIgnore && event.type != InputEvent::kUsed)
    {
        if (m_Stack.empty())
        {
            LogAt("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)",
                  {kPoppingMoreLine});
            return;
        }
        LogAt("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)",
              {kPushingMoreLine});
    }
    // Removes only the top area; whatever is left stays until the next Begin clears the stack.
    if (!m_Stack.empty())
        m_Stack.pop_back();
    event.mousePosition = m_AbsoluteMousePosition;
    event.delta = ClipDifference(m_AbsoluteMousePosition, m_AbsoluteLastMousePosition);
}

void GUIClipState::EndThroughException() { m_Stack.clear(); }

void GUIClipState::Push(InputEvent& event, const Rectf& r, Vector2f scroll, Vector2f renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        LogAt("GUIClip pushing empty stack not allowed.", {kPushEmptyLine});
        return;
    }
    // A reference into the vector: it must not be used after the push_back below, which can move
    // the elements.
    const GUIClip& parent = m_Stack.back();
    const Rectf& pv = parent.visibleRect;
    // With a parent visible from x = 100 and no parent scroll, an area at x = -10 of width 50
    // starts at 90. It is cut to 100, its scroll becomes -10 and its width 40, and local 0 still
    // falls on 90.
    float x1 = r.x + pv.x + parent.scrollOffset.x;
    float y1 = r.y + pv.y + parent.scrollOffset.y;
    // Cut at the parent's left or top edge: the scroll keeps local coordinates on the same pixels.
    if (x1 < pv.x)
    {
        scroll.x += x1 - pv.x;
        x1 = pv.x;
    }
    if (y1 < pv.y)
    {
        scroll.y += y1 - pv.y;
        y1 = pv.y;
    }
    const float x2 = std::min(r.x + r.width + pv.x + parent.scrollOffset.x, pv.x + pv.width);
    const float y2 = std::min(r.y + r.height + pv.y + parent.scrollOffset.y, pv.y + pv.height);
    GUIClip clip;
    // An area wholly beyond the parent's edge gets size 0, not a negative one: x1 = 300 and x2 =
    // 200 give width 0.
    clip.visibleRect = Rectf{x1, y1, std::max(x2, x1) - x1, std::max(y2, y1) - y1};
    clip.scrollOffset = scroll;
    // With a reset, the visible position cancels out in SetUpRepaint and leaves minus the scroll
    // and the given offset, so drawing starts at the target's origin when both are 0. Without one,
    // offsets add up through the nested areas.
    clip.renderOffset = resetOffset ? Vector2f{x1 + scroll.x + renderOffset.x, y1 + scroll.y + renderOffset.y}
                                    : Vector2f{parent.renderOffset.x + renderOffset.x, parent.renderOffset.y + renderOffset.y};
    m_Stack.push_back(clip);
    Apply(event);
}

void GUIClipState::Pop(InputEvent& event)
{
    // The root area cannot be popped here; End takes it off.
    if (m_Stack.size() < 2)
    {
        LogAt("Invalid GUIClip stack popping", {kPopInvalidLine});
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

Vector2f GUIClipState::Unclip(Vector2f point) const
{
    if (m_Stack.empty())
        return {0, 0};
    const GUIClip& top = m_Stack.back();
    const Vector2f p = MultiplyGUIPoint(m_Matrix, point);
    return {p.x + top.scrollOffset.x + top.visibleRect.x, p.y + top.scrollOffset.y + top.visibleRect.y};
}

Vector2f GUIClipState::Clip(Vector2f point) const
{
    if (m_Stack.empty())
        return {0, 0};
    const GUIClip& top = m_Stack.back();
    const Vector2f p = MultiplyGUIPoint(m_InverseMatrix, point);
    return {p.x - top.scrollOffset.x - top.visibleRect.x, p.y - top.scrollOffset.y - top.visibleRect.y};
}

void GUIClipState::SetMatrix(InputEvent& event, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    // Inverts into a local first, so a failure leaves the matrix and its inverse unchanged and
    // still matching.
    if (!InvertMatrix4x4Full(matrix.GetPtr(), inverse.GetPtr()))
    {
        LogAt("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale by 0 on Z-axis?",
              {kSingularMatrixLine});
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event);
}

void GUIClipState::Apply(InputEvent& event)
{
    if (m_Stack.empty())
        return;
    const GUIClip& top = m_Stack.back();
    // Set before the delta, which is the difference of two positions that are both local.
    event.mousePosition = Clip(m_AbsoluteMousePosition);
    // The visible rect is in unclipped coordinates, so the mouse goes through the inverse matrix
    // only, without the clip's offsets.
    m_Owner.mouseInsideVisibleRect = ClipContains(top.visibleRect, MultiplyGUIPoint(m_InverseMatrix, m_AbsoluteMousePosition));
    // A wheel event carries the scroll amount in its delta, not a mouse movement, so it is not
    // converted.
    if (event.type != InputEvent::kScrollWheel)
        event.delta = ClipDifference(event.mousePosition, Clip(m_AbsoluteLastMousePosition));
    // The visible corner lies at minus the scroll offset in local coordinates. This must be stored
    // before SetUpRepaint, which builds the clip-texture matrix from it.
    m_Owner.localVisibleRect = Rectf{-top.scrollOffset.x, -top.scrollOffset.y, top.visibleRect.width, top.visibleRect.height};
    if (event.type == InputEvent::kRepaint)
        SetUpRepaint(top);
}

void GUIClipState::SetUpRepaint(const GUIClip& top)
{
    GfxDevice* device = GetUncheckedGfxDevice();
    // Without a device the event and the owner's fields are already up to date; only drawing
    // set-up is skipped.
    if (device == nullptr)
        return;
    const float ix = std::floor(top.visibleRect.x - top.renderOffset.x + 0.5f);
    const float iy = std::floor(top.visibleRect.y - top.renderOffset.y + 0.5f);
    const float pw = ClipPixelSpan(top.visibleRect.width);
    const float ph = ClipPixelSpan(top.visibleRect.height);
    float targetWidth, targetHeight;
    ClipTargetPixelSize(targetWidth, targetHeight);
    // An empty target (no screen yet) draws nothing; keep the scale finite.
    const float sx = targetWidth > 0 ? pw / targetWidth : 0.0f;
    // The share of the target that the area covers: a height of 150 on a target of 600 gives 0.25.
    const float sy = targetHeight > 0 ? ph / targetHeight : 0.0f;
    const Vector2f origin = MultiplyGUIPoint(m_Matrix, {ix, iy});
    const Vector2f scrolled = MultiplyGUIPoint(m_Matrix, {-top.scrollOffset.x, -top.scrollOffset.y});

    SetViewportFromRect(*device, Rectf{0, 0, targetWidth, targetHeight});
    Matrix4x4f placement;
    placement.SetTRS(Vector3f(origin.x * sx, origin.y * sy, 0), Quaternionf::identity(), Vector3f(sx, sy, 1));
    // An empty area keeps a span of one pixel: its scale of 0 already hides
    // everything, and the projection stays finite.
    const float spanX = std::max(std::floor(top.visibleRect.width + 0.5f), 1.0f);
    const float spanY = std::max(std::floor(top.visibleRect.height + 0.5f), 1.0f);
    Matrix4x4f ortho;
    // The larger y is passed as the bottom, so y grows downwards as GUI coordinates do.
    ortho.SetOrtho(scrolled.x * sx, scrolled.x * sx + spanX, scrolled.y * sy + spanY, scrolled.y * sy, -1.0f, 100.0f);
    Matrix4x4f placed, projection;
    // The GUI matrix applies to a point first, then the placement, then the projection; swapping
    // the factors would scale the matrix's own translation differently.
    MultiplyMatrices4x4(&placement, &m_Matrix, &placed);
    MultiplyMatrices4x4(&ortho, &placed, &projection);
    // The devices here draw without a half-texel offset.
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(Matrix4x4f());
    SetGUIClipTextureMatrix(m_Owner.localVisibleRect);
}
