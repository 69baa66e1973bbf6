#include "ScriptAPI/UI/Core/LayoutSubtree.h"

namespace DivivUvozev::UI
{
std::shared_ptr<const LayoutSubtree> LayoutSubtree::Kept(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind)
{
    if (!root.Get())
        return nullptr;
    std::shared_ptr<const LayoutSubtree> kept = LayoutComponentCache::KeptSubtree(*root, kind);
    return kept && kept->Holds() ? kept : nullptr;
}

std::shared_ptr<LayoutSubtree> LayoutSubtree::StartRecording()
{
    auto subtree = std::make_shared<LayoutSubtree>();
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
    m_Nodes.push_back({visited.components, visited.children, uint32_t(m_ChildNodes.size())});
    m_ChildNodes.resize(m_ChildNodes.size() + visited.children->size(), kNoNode);
    return index;
}

void LayoutSubtree::SetChildNode(int32_t node, size_t child, int32_t childNode)
{
    if (m_Broken || node == kNoNode || child >= m_Nodes[size_t(node)].children->size())
    {
        m_Broken = true;
        return;
    }
    m_ChildNodes[m_Nodes[size_t(node)].firstChild + child] = childNode;
    m_Nodes[size_t(node)].anyChildNode |= childNode != kNoNode;
}

void LayoutSubtree::Keep(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind) const
{
    if (m_Broken || m_Nodes.empty() || !root.Get() || !Holds())
        return;
    LayoutComponentCache::KeepSubtree(*root, kind, shared_from_this());
}
} // namespace DivivUvozev::UI
