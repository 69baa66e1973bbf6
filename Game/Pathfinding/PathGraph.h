#pragma once
// PathGraph: a way-point graph and its A* search. Nodes are world points; two
// nodes are joined when they lie no farther apart than the connection
// distance, at the cost of that distance. Routes are the shortest by
// Euclidean length; among routes of equal length the search prefers lower
// node numbers, so the same graph always gives the same route.
#include <cstdint>
#include <vector>

#include "ScriptAPI/Math/Vector3.h"

class PathGraph
{
public:
    using Vector3 = DivivUvozev::Vector3;
    static constexpr int32_t kNoNode = -1;

    // Replaces the graph. A connection distance that is not above 0 joins nothing.
    void Build(std::vector<Vector3> nodes, float connectionDistance);

    int32_t NodeCount() const { return static_cast<int32_t>(m_Nodes.size()); }
    const Vector3& Node(int32_t index) const;
    float ConnectionDistance() const { return m_ConnectionDistance; }

    // The node nearest to `point` no farther than the connection distance
    // (the lower number on a tie); kNoNode when none is.
    int32_t NearestNode(const Vector3& point) const;

    // The nodes from `start` to `goal`, both included; false and an empty
    // route when the goal cannot be reached.
    bool FindRoute(int32_t start, int32_t goal, std::vector<int32_t>& route) const;

    // Node numbers adjacent to `node`, in increasing order.
    const uint32_t* NeighboursBegin(int32_t node) const;
    const uint32_t* NeighboursEnd(int32_t node) const;
    float EdgeCost(const uint32_t* neighbour) const { return m_EdgeCosts[neighbour - m_Edges.data()]; }

private:
    struct OpenEntry
    {
        float estimate;
        int32_t node;
    };
    static bool Later(const OpenEntry& a, const OpenEntry& b);

    std::vector<Vector3> m_Nodes;
    float m_ConnectionDistance = 0;
    // Adjacency in one array: node i's neighbours are m_Edges[m_EdgeStart[i] .. m_EdgeStart[i + 1]).
    std::vector<uint32_t> m_EdgeStart;
    std::vector<uint32_t> m_Edges;
    std::vector<float> m_EdgeCosts;

    // Search scratch, kept so a search allocates nothing once warmed up.
    mutable std::vector<float> m_Cost;
    mutable std::vector<int32_t> m_Parent;
    mutable std::vector<uint8_t> m_Closed;
    mutable std::vector<OpenEntry> m_Open;
};
