#pragma once
// One layout root's subtree as a rebuild pass walks it, recorded by a walk
// that asked the layout cache rect by rect: every rect the pass acts on
// (those with enabled layout components of the pass's kind), in walk order,
// with its components, its children and, per child, the child's node. Later
// passes over that root reuse it while neither the transform hierarchy nor
// the component state moved since it was recorded (nor during the recording
// walk); a walk checks that after every node's actions and goes on asking
// rect by rect when either moved, so the calls are those of a walk that
// always asks. A kept subtree lists its nodes in the order its pass acts on
// them, so a walk that holds is one loop.
// Main thread only, like the rest of the layout code.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
class LayoutSubtree : public std::enable_shared_from_this<LayoutSubtree>
{
public:
    static constexpr int32_t kNoNode = -1;

    struct Node
    {
        LayoutComponentCache::Components components;  // never empty
        LayoutComponentCache::Children children;
        uint32_t firstChild = 0;  // where the children's nodes start in the recording
        int32_t parent = kNoNode;
        uint32_t place = 0;  // its place among the parent's children
    };
    // Whether a pass acts on a node before its children (the controllers')
    // or after them (the elements').
    enum class Order
    {
        kChildrenFirst,
        kNodeFirst
    };

    // The root's kept subtree for the kind while it holds, else null.
    static std::shared_ptr<const LayoutSubtree> Kept(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind);

    // Recording, by a walk asking rect by rect: a new subtree for the
    // hierarchy and component state as they are now.
    static std::shared_ptr<LayoutSubtree> StartRecording();
    // A visited rect with components; its children's nodes are none until set.
    int32_t AddNode(const LayoutComponentCache::Node& visited);
    void SetChildNode(int32_t node, size_t child, int32_t childNode);
    // Kept for the root when the walk ended with the state it started with,
    // its nodes laid out in the order the pass acts on them.
    void Keep(const Ref<RectTransform>& root, LayoutComponentCache::Kind kind, Order order);

    // Whether the kept lists still answer as the layout cache would.
    bool Holds() const
    {
        return Transform::GetHierarchyEpoch() == m_HierarchyEpoch && Component::GetComponentStateEpoch() == m_ComponentEpoch;
    }
    // The hierarchy epoch the children lists were read at.
    uint32_t HierarchyEpoch() const { return m_HierarchyEpoch; }
    // Node 0 is the root's.
    const Node& NodeAt(int32_t index) const { return m_Nodes[size_t(index)]; }
    // One component a pass acts on, in the order it does: a node's in
    // component order, a controllers' pass's self controllers first. Its
    // interfaces are copied, so the walk reads them from the action list
    // itself; the node's list keeps the component.
    struct Action
    {
        ILayoutElement* element;
        ILayoutController* controller;
        int32_t node;
        bool lastOfNode;
    };
    const std::vector<Action>& Actions() const { return m_Actions; }
    // Holds(), with the two counters read in place.
    bool HoldsAt(const std::atomic<uint32_t>& hierarchy, const std::atomic<uint32_t>& components) const
    {
        return hierarchy.load(std::memory_order_relaxed) == m_HierarchyEpoch &&
               components.load(std::memory_order_relaxed) == m_ComponentEpoch;
    }

private:
    void AddActions(int32_t node, Order order);

    std::vector<Node> m_Nodes;
    std::vector<Action> m_Actions;
    std::vector<int32_t> m_ChildNodes;
    uint32_t m_HierarchyEpoch = 0;
    uint32_t m_ComponentEpoch = 0;
    bool m_Broken = false;  // a visit did not fit the state the recording started with
};
} // namespace DivivUvozev::UI
