#pragma once
// Renderers queued for one frame (globally) or one camera: owned here and
// destroyed by ClearFrom, with scene nodes and bounds that the culls read
// as their own node lists.
#include <vector>

#include "Runtime/Renderers/SceneNode.h"

class IntermediateRenderers
{
public:
    IntermediateRenderers() = default;
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;
    ~IntermediateRenderers() { ClearFrom(0); }

    // Takes ownership; the bounds are the renderer's world bounds now.
    void Add(BaseRenderer* renderer, int layer);
    // Destroys the renderers from `first` on.
    void ClearFrom(int first);
    int GetCount() const { return int(m_Nodes.size()); }
    SceneNodeList GetNodeList() const { return {m_Bounds.data(), m_Nodes.data(), GetCount()}; }

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
};
