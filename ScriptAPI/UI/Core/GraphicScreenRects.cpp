#include "ScriptAPI/UI/Core/GraphicScreenRects.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/Graphic.h"

namespace DivivUvozev::UI
{
namespace
{
// Far above the few roundings by which two ways of working out a corner differ.
constexpr float kRelativeMargin = 1e-4f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The range one row of the matrix maps the rectangle's corners to, widened
// by the margin; infinite when not finite.
void RowRange(const Matrix4x4& m, int row, const Rect& r, float& low, float& high)
{
    const float a = m(row, 0), b = m(row, 1), t = m(row, 3);
    const float xs[2] = {r.x(), r.xMax()}, ys[2] = {r.y(), r.yMax()};
    low = kInfinity;
    high = -kInfinity;
    for (float x : xs)
        for (float y : ys)
        {
            const float v = a * x + b * y + t;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    const float scale = std::abs(a) * std::max(std::abs(xs[0]), std::abs(xs[1])) +
                        std::abs(b) * std::max(std::abs(ys[0]), std::abs(ys[1])) + std::abs(t);
    const float margin = kRelativeMargin * scale + std::numeric_limits<float>::min();
    low -= margin;
    high += margin;
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(m(row, 2)))
    {
        low = -kInfinity;
        high = kInfinity;
    }
}
} // namespace

GraphicScreenRects::Stamp GraphicScreenRects::StampOf(const GraphicRegistry::GraphicSet& graphics)
{
    return {&graphics, graphics.Count(), GraphicRegistry::version(), Component::GetComponentStateEpoch(),
            Transform::GetPlacementEpoch()};
}

// A graphic without a rect transform passes the rectangle test anywhere.
GraphicScreenRects::Bounds GraphicScreenRects::BoundsOf(Graphic& graphic)
{
    const Ref<RectTransform>& rect = graphic.rectTransform();
    if (rect == nullptr)
        return {-kInfinity, -kInfinity, kInfinity, kInfinity};
    const Rect r = rect->rect();
    const Matrix4x4 world = rect->localToWorldMatrix();
    Bounds b;
    RowRange(world, 0, r, b.minX, b.maxX);
    RowRange(world, 1, r, b.minY, b.maxY);
    return b;
}

bool GraphicScreenRects::Trusted(const GraphicRegistry::GraphicSet& graphics)
{
    const Stamp now = StampOf(graphics);
    if (now == m_Stamp)
        return true;
    // Filling costs about one plain walk: it pays only once the stamp held
    // from one raycast to the next (the other pointers of a frame, the next
    // frames of a still screen), not while something moves every frame.
    const bool settled = now == m_LastSeen;
    m_LastSeen = now;
    m_Stamp = Stamp{};
    if (!settled)
        return false;
    m_Bounds.resize(std::size_t(graphics.Count()));
    for (int i = 0; i < graphics.Count() && i < int(m_Bounds.size()); ++i)
        m_Bounds[std::size_t(i)] = BoundsOf(*graphics[i]);
    // Anything that moved while filling (a rectangle worked out on first use,
    // a handler of its notification) leaves them untrusted until the next fill.
    if (StampOf(graphics) != now)
        return false;
    m_Stamp = now;
    return true;
}
} // namespace DivivUvozev::UI
