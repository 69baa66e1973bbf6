/*
 * Records the rects one rebuild pass visits and flattens them into an action list that later
 * passes can replay. The order is StartRecording, then AddNode for each visited rect and
 * SetChildNode for each of its children, then Keep once at the end. A visit that does not fit the
 * starting state sets m_Broken, after which nothing more is recorded and Keep stores nothing.
 */
#include "ScriptAPI/UI/Core/LayoutSubtree.h"

namespace DivivUvozev::UI
{
std::shared_ptr<const LayoutSubtree> LayoutSubtree::Kept(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind)
{
    if (!root.Get())
        return nullptr;
    // The caller's shared pointer keeps the lists alive during its walk, even if an action makes
    // the cache let go of them.
    std::shared_ptr<const LayoutSubtree> kept = LayoutComponentCache::KeptSubtree(*root, kind);
    return kept && kept->Holds() ? kept : nullptr;
}

std::shared_ptr<LayoutSubtree> LayoutSubtree::StartRecording()
{
    auto subtree = std::make_shared<LayoutSubtree>();
    // Both epochs are read before the first rect is asked, so a change made during the walk shows
    // up as a mismatch in Keep.
    subtree->m_HierarchyEpoch = Transform::GetHierarchyEpoch();
    subtree->m_ComponentEpoch = Component::GetComponentStateEpoch();
    return subtree;
}

int32_t LayoutSubtree::AddNode(const LayoutComponentCache::Node& visited)
{
    if (m_Broken || visited.childrenEpoch != m_HierarchyEpoch)
    {
        m_Broken = true;
        return kNoNode;
    }
    const int32_t index = int32_t(m_Nodes.size());
    // firstChild is the slot count before the resize below. A root with three children gets slots
    // 0 to 2, and a next node with two gets firstChild 3 and slots 3 and 4.
    m_Nodes.push_back({visited.components, visited.children, uint32_t(m_ChildNodes.size())});
    m_ChildNodes.resize(m_ChildNodes.size() + visited.children->size(), kNoNode);
    return index;
}

void LayoutSubtree::SetChildNode(int32_t node, size_t child, int32_t childNode)
{
    // The walk reads a child list again when the hierarchy moves, so it can report more children
    // than were recorded.
    if (m_Broken || node == kNoNode || child >= m_Nodes[size_t(node)].children->size())
    {
        m_Broken = true;
        return;
    }
    m_ChildNodes[m_Nodes[size_t(node)].firstChild + child] = childNode;
    if (childNode != kNoNode)
    {
        m_Nodes[size_t(childNode)].parent = node;
        m_Nodes[size_t(childNode)].place = uint32_t(child);
    }
}

void LayoutSubtree::AddActions(int32_t node, Order order)
{
    // The reference stays valid through the recursion, which appends to m_Actions and never to
    // m_Nodes.
    const Node& at = m_Nodes[size_t(node)];
    auto addOwn = [&] {
        const size_t first = m_Actions.size();
        if (order == Order::kNodeFirst)
            ForEachInControlOrder(*at.components, [&](const LayoutComponent& component) {
                m_Actions.push_back({component.element, component.controller, node, false});
            });
        else
            for (const LayoutComponent& component : *at.components)
                m_Actions.push_back({component.element, component.controller, node, false});
        // RunKept checks the epochs only after an action with this flag, so a node's components
        // run as one unit.
        if (m_Actions.size() > first)
            m_Actions.back().lastOfNode = true;
    };
    if (order == Order::kNodeFirst)
        addOwn();
    for (size_t i = 0; i < at.children->size(); ++i)
        if (const int32_t child = m_ChildNodes[at.firstChild + i]; child != kNoNode)
            AddActions(child, order);
    if (order == Order::kChildrenFirst)
        addOwn();
}

void LayoutSubtree::Keep(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind, Order order)
{
    // The walk's own actions may have moved an epoch, hence the check at the end; an empty
    // recording means the root had no enabled components of this kind.
    if (m_Broken || m_Nodes.empty() || !root.Get() || !Holds())
        return;
    AddActions(0, order);
    LayoutComponentCache::KeepSubtree(*root, kind, shared_from_this());
}
} // namespace DivivUvozev::UI
