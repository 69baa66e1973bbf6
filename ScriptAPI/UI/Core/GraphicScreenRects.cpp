#include "ScriptAPI/UI/Core/GraphicScreenRects.h"
#include <algorithm>
#include <cmath>
#include <iterator>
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

struct Range
{
    float low, high;
};

// The range the matrix row (a, b, c, t) maps the rectangle's corners (z 0)
// to, widened by the margin; everything when not finite.
Range RowRange(float a, float b, float c, float t, const Rect& r)
{
    const float x0 = r.x(), x1 = r.xMax(), y0 = r.y(), y1 = r.yMax();
    const float v[4] = {a * x0 + b * y0 + t, a * x0 + b * y1 + t, a * x1 + b * y1 + t, a * x1 + b * y0 + t};
    // Any input not finite leaves a corner not finite.
    if (!std::isfinite(c) || !std::all_of(std::begin(v), std::end(v), [](float e) { return std::isfinite(e); }))
        return {-kInfinity, kInfinity};
    const float scale = std::abs(a) * std::max(std::abs(x0), std::abs(x1)) + std::abs(b) * std::max(std::abs(y0), std::abs(y1)) +
                        std::abs(t);
    const float margin = kRelativeMargin * scale + std::numeric_limits<float>::min();
    return {std::min(std::min(v[0], v[1]), std::min(v[2], v[3])) - margin,
            std::max(std::max(v[0], v[1]), std::max(v[2], v[3])) + margin};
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
    const Range x = RowRange(world.m00, world.m01, world.m02, world.m03, r);
    const Range y = RowRange(world.m10, world.m11, world.m12, world.m13, r);
    return {x.low, y.low, x.high, y.high};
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
