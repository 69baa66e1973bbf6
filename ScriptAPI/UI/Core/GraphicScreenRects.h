#pragma once
// The screen rectangles of one canvas's graphics, for a raycaster without an
// event camera, where world space is screen space. Each rectangle bounds the
// graphic's four world corners with a rounding margin, so a point outside it
// fails the graphic's own rectangle test; the raycaster makes that test only
// for the points inside. The rectangles hold while the set, the components
// and every placement stay as they were when they were filled: a handler
// that moves graphics between two pointers is seen by the second.
#include <cstdint>
#include <vector>
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/UI/Core/GraphicRegistry.h"

namespace DivivUvozev::UI
{
class GraphicScreenRects
{
public:
    // Calls visit(index) in set order for each graphic whose rectangle may
    // hold the point. Once the rectangles cannot be trusted (placements or
    // the set changed while filling them or in a visit) every further index
    // of the set is visited, as a plain walk of the set would.
    template <class Visit>
    void ForEachCandidate(const GraphicRegistry::GraphicSet& graphics, Vector2 point, Visit&& visit);

private:
    struct Bounds
    {
        float minX, minY, maxX, maxY;
        bool Holds(Vector2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    };
    struct Stamp
    {
        const GraphicRegistry::GraphicSet* set = nullptr;
        int count = -1;
        uint32_t registry = 0, components = 0, placement = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const GraphicRegistry::GraphicSet& graphics);
    static Bounds BoundsOf(Graphic& graphic);
    bool Holds(const GraphicRegistry::GraphicSet& graphics) const { return StampOf(graphics) == m_Stamp; }
    // Whether the rectangles hold for the set now, refilling them if not and
    // the stamp held since the last call.
    bool Trusted(const GraphicRegistry::GraphicSet& graphics);

    std::vector<Bounds> m_Bounds;
    Stamp m_Stamp;     // of the rectangles
    Stamp m_LastSeen;  // at the last call
};

template <class Visit>
void GraphicScreenRects::ForEachCandidate(const GraphicRegistry::GraphicSet& graphics, Vector2 point, Visit&& visit)
{
    int i = 0;
    bool trusted = Trusted(graphics);
    for (const int count = int(m_Bounds.size()); trusted && i < count; ++i)
        if (m_Bounds[std::size_t(i)].Holds(point))
        {
            visit(i);
            trusted = Holds(graphics);
        }
    if (trusted)
        return;
    for (; i < graphics.Count(); ++i)
        visit(i);
}
} // namespace DivivUvozev::UI
