#pragma once
// The stack of clip areas that GUI groups and scroll views push, with the
// GUI matrix. GUI code positions and hit-tests in the local coordinates of
// the innermost area. Whenever the top or the matrix changes, the current
// event's mouse position and delta are re-expressed locally, the owning
// state's local visible rect is updated and, for Repaint only, the device
// gets the viewport, the projection and the clip-texture matrix. Errors of
// balance are logged; no operation throws.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

#include <vector>

struct InputEvent;
class GUIState;

struct GUIClip
{
    Rectf visibleRect;  // inside all enclosing areas, unclipped GUI coordinates
    Vector2f scrollOffset;  // local origin = visible position + scroll offset
    Vector2f renderOffset;  // subtracted from the visible position for the pixel origin
};

class GUIClipState
{
public:
    explicit GUIClipState(GUIState& owner) : m_Owner(owner) {}

    void Begin(InputEvent& event);
    void End(InputEvent& event);
    // After a script exception: empties the stack, the event untouched.
    void EndThroughException();
    void Push(InputEvent& event, const Rectf& screenRect, Vector2f scrollOffset, Vector2f renderOffset, bool resetOffset);
    void Pop(InputEvent& event);

    // Local to absolute, and back; (0, 0) with an empty stack.
    Vector2f Unclip(Vector2f point) const;
    Vector2f Clip(Vector2f point) const;

    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    // A singular matrix is refused with an error; the old one stays.
    void SetMatrix(InputEvent& event, const Matrix4x4f& matrix);
    void Apply(InputEvent& event);

    const std::vector<GUIClip>& GetStack() const { return m_Stack; }

private:
    void SetUpRepaint(const GUIClip& top);

    GUIState& m_Owner;
    std::vector<GUIClip> m_Stack;  // bottom first
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
};

// The projective transform of (p.x, p.y, 0); (0, 0) when |w| <= 1e-7.
Vector2f MultiplyGUIPoint(const Matrix4x4f& m, Vector2f p);
