#pragma once
// The cheapest removable vertex of a contour under simplification, kept in a
// tournament tree over the vertex numbers: a change costs one path to the
// root instead of a scan. Among equal values the lowest number wins, as a
// scan in order that keeps the first minimum would answer.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

class OutlineCostTree
{
public:
    // count leaves, none of them a candidate.
    void Reset(int count)
    {
        m_Leaves = 1;
        while (m_Leaves < count)
            m_Leaves *= 2;
        m_Nodes.assign(size_t(2 * m_Leaves), Node{});
    }
    // Leaf i's value, without bringing the tree up to date (see Rebuild).
    void SetQuietly(int i, float value, bool candidate) { m_Nodes[Leaf(i)] = MakeNode(i, value, candidate); }
    void Rebuild()
    {
        for (size_t node = size_t(m_Leaves) - 1; node >= 1; --node)
            m_Nodes[node] = Better(m_Nodes[2 * node], m_Nodes[2 * node + 1]);
    }
    void Set(int i, float value, bool candidate)
    {
        size_t node = Leaf(i);
        m_Nodes[node] = MakeNode(i, value, candidate);
        // Above a node whose winner stays the same nothing changes.
        for (node /= 2; node >= 1; node /= 2)
        {
            const Node better = Better(m_Nodes[2 * node], m_Nodes[2 * node + 1]);
            if (better == m_Nodes[node])
                break;
            m_Nodes[node] = better;
        }
    }
    // The candidate of least value, or -1.
    int Cheapest() const { return m_Nodes.size() > 1 ? m_Nodes[1].index : -1; }

private:
    struct Node
    {
        float value = FLT_MAX;
        int32_t index = -1; // -1: no candidate below
        // Bitwise, so that a winner whose value moved between 0 and -0 counts as changed.
        bool operator==(const Node& other) const
        {
            return index == other.index && std::memcmp(&value, &other.value, sizeof value) == 0;
        }
    };
    size_t Leaf(int i) const { return size_t(m_Leaves) + size_t(i); }
    // A candidate's value is below FLT_MAX; others never win.
    static Node MakeNode(int i, float value, bool candidate)
    {
        return candidate && value < FLT_MAX ? Node{value, int32_t(i)} : Node{};
    }
    static Node Better(const Node& left, const Node& right)
    {
        if (right.index < 0)
            return left;
        if (left.index < 0 || right.value < left.value)
            return right;
        return left;
    }

    int m_Leaves = 1;
    std::vector<Node> m_Nodes;
};
