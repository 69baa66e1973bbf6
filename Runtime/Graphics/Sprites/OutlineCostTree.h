#pragma once
// The cheapest removable vertex of a contour under simplification. Among
// equal values the lowest number wins, as a scan in order that keeps the
// first minimum would answer. Up to kScanLimit vertices the values sit in a
// flat list in blocks of 16, each block with its least value: a change
// recomputes one block's least four values at a time, and a question scans
// the blocks' least values, then the one block that holds the answer. A
// tree's path to the root, a chain of dependent steps, costs more at these
// sizes. Past it they are kept in a tournament tree over the vertex numbers,
// where a change costs one path to the root.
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
            // Whole blocks, and whole groups of four blocks; non-candidates
            // and the spare places hold +infinity.
            const size_t blocks = (size_t(count) + kBlock - 1) / kBlock;
            m_Values.assign(blocks * kBlock, INFINITY);
            m_BlockLeast.assign((blocks + 3) / 4 * 4, INFINITY);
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
        {
            for (size_t block = 0; block * kBlock < m_Values.size(); ++block)
                UpdateBlock(block);
            return;
        }
        for (size_t node = size_t(m_Leaves) - 1; node >= 1; --node)
            m_Nodes[node] = Better(m_Nodes[2 * node], m_Nodes[2 * node + 1]);
    }
    void Set(int i, float value, bool candidate)
    {
        if (m_Scan)
        {
            m_Values[size_t(i)] = ScanValue(value, candidate);
            UpdateBlock(size_t(i) / kBlock);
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

    static constexpr size_t kBlock = 16;

#if defined(__SSE2__)
    // The least of the four values at 4k .. 4k + 3, in every lane.
    static __m128 LeastOfFour(__m128 v)
    {
        v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
        return _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    }
    // The first of the count values (a multiple of four) equal to least.
    static int FirstEqual(const float* values, size_t count, __m128 least)
    {
        for (size_t i = 0; i < count; i += 4)
            if (const int equal = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(values + i), least)))
                return int(i) + __builtin_ctz(unsigned(equal));
        return -1;
    }
#endif

    void UpdateBlock(size_t block)
    {
        const float* values = m_Values.data() + block * kBlock;
#if defined(__SSE2__)
        const __m128 least = _mm_min_ps(_mm_min_ps(_mm_loadu_ps(values), _mm_loadu_ps(values + 4)),
                                        _mm_min_ps(_mm_loadu_ps(values + 8), _mm_loadu_ps(values + 12)));
        m_BlockLeast[block] = _mm_cvtss_f32(LeastOfFour(least));
#else
        float least = values[0];
        for (size_t k = 1; k < kBlock; ++k)
            least = values[k] < least ? values[k] : least;
        m_BlockLeast[block] = least;
#endif
    }

    int ScanCheapest() const
    {
        const float* blockLeast = m_BlockLeast.data();
        const size_t blocks = m_BlockLeast.size();
#if defined(__SSE2__)
        // The least value first (no NaN is held), then the first block that
        // holds it, then its first place there; 0 and -0 are equal to both
        // steps.
        __m128 least = _mm_set1_ps(INFINITY);
        for (size_t b = 0; b < blocks; b += 4)
            least = _mm_min_ps(least, _mm_loadu_ps(blockLeast + b));
        least = LeastOfFour(least);
        if (!(_mm_cvtss_f32(least) < FLT_MAX))
            return -1;
        const int block = FirstEqual(blockLeast, blocks, least);
        return block * int(kBlock) + FirstEqual(m_Values.data() + size_t(block) * kBlock, kBlock, least);
#else
        int best = -1;
        for (size_t b = 0; b < blocks; ++b)
            if (blockLeast[b] < FLT_MAX && (best < 0 || blockLeast[b] < blockLeast[size_t(best)]))
                best = int(b);
        if (best < 0)
            return -1;
        for (size_t k = 0; k < kBlock; ++k)
            if (m_Values[size_t(best) * kBlock + k] == blockLeast[size_t(best)])
                return best * int(kBlock) + int(k);
        return -1;
#endif
    }

    bool m_Scan = true;
    std::vector<float> m_Values;     // the scan's
    std::vector<float> m_BlockLeast; // the least value of each block of the scan's
    int m_Leaves = 1;
    std::vector<Node> m_Nodes; // the tree's
};
