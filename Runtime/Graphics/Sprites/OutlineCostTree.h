#pragma once
// The cheapest removable vertex of a contour under simplification. Among
// equal values the lowest number wins, as a scan in order that keeps the
// first minimum would answer. Up to kScanLimit vertices the values sit in a
// flat list scanned four at a time on each question: a change is one store,
// where a tree's path to the root is a chain of dependent steps that costs
// more at these sizes. Past it they are kept in a tournament tree over the
// vertex numbers, where a change costs one path to the root.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class OutlineCostTree
{
public:
    static constexpr int kScanLimit = 512;

    // count leaves, none of them a candidate.
    void Reset(int count)
    {
        m_Scan = count <= kScanLimit;
        if (m_Scan)
        {
            // A multiple of four long; non-candidates hold +infinity.
            m_Values.assign((size_t(count) + 3) / 4 * 4, INFINITY);
            return;
        }
        m_Leaves = 1;
        while (m_Leaves < count)
            m_Leaves *= 2;
        m_Nodes.assign(size_t(2 * m_Leaves), Node{});
    }
    // Leaf i's value, without bringing the tree up to date (see Rebuild).
    void SetQuietly(int i, float value, bool candidate)
    {
        if (m_Scan)
            m_Values[size_t(i)] = ScanValue(value, candidate);
        else
            m_Nodes[Leaf(i)] = MakeNode(i, value, candidate);
    }
    void Rebuild()
    {
        if (m_Scan)
            return;
        for (size_t node = size_t(m_Leaves) - 1; node >= 1; --node)
            m_Nodes[node] = Better(m_Nodes[2 * node], m_Nodes[2 * node + 1]);
    }
    void Set(int i, float value, bool candidate)
    {
        if (m_Scan)
        {
            m_Values[size_t(i)] = ScanValue(value, candidate);
            return;
        }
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
    int Cheapest() const
    {
        if (m_Scan)
            return ScanCheapest();
        return m_Nodes.size() > 1 ? m_Nodes[1].index : -1;
    }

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

    // A candidate's value is below FLT_MAX (NaN is not); others never win.
    static float ScanValue(float value, bool candidate) { return candidate && value < FLT_MAX ? value : INFINITY; }

    int ScanCheapest() const
    {
        const float* values = m_Values.data();
        const size_t padded = m_Values.size();
#if defined(__SSE2__)
        // The least value first (no NaN is held), then its first place;
        // 0 and -0 are equal to both steps.
        __m128 least = _mm_set1_ps(INFINITY);
        for (size_t i = 0; i < padded; i += 4)
            least = _mm_min_ps(least, _mm_loadu_ps(values + i));
        least = _mm_min_ps(least, _mm_shuffle_ps(least, least, _MM_SHUFFLE(1, 0, 3, 2)));
        least = _mm_min_ps(least, _mm_shuffle_ps(least, least, _MM_SHUFFLE(2, 3, 0, 1)));
        if (!(_mm_cvtss_f32(least) < FLT_MAX))
            return -1;
        for (size_t i = 0; i < padded; i += 4)
            if (const int equal = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(values + i), least)))
                return int(i) + __builtin_ctz(unsigned(equal));
        return -1;
#else
        int best = -1;
        for (size_t i = 0; i < padded; ++i)
            if (values[i] < FLT_MAX && (best < 0 || values[i] < values[size_t(best)]))
                best = int(i);
        return best;
#endif
    }

    bool m_Scan = true;
    std::vector<float> m_Values; // the scan's
    int m_Leaves = 1;
    std::vector<Node> m_Nodes; // the tree's
};
