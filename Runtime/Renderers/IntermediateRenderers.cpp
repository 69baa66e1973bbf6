/*
 * Keeps nodes and bounds as parallel arrays, so entry i of both describes the same renderer.
 */
#include "Runtime/Renderers/IntermediateRenderers.h"

#include "Runtime/Renderers/BaseRenderer.h"

void IntermediateRenderers::Add(BaseRenderer* renderer, int layer)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
}

void IntermediateRenderers::ClearFrom(int first)
{
    if (first < 0)
        first = 0;
    // Deletes before the arrays shrink, while the pointers are still there; a start past the end
    // deletes nothing.
    for (std::size_t i = std::size_t(first); i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    if (std::size_t(first) < m_Nodes.size())
    {
        m_Nodes.resize(std::size_t(first));
        m_Bounds.resize(std::size_t(first));
    }
}
