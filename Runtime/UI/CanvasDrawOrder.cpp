#include "Runtime/UI/CanvasDrawOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace UI
{
namespace
{
struct ElementOrderKey
{
    int index;
    int depth; // -1: left out
};

// The members of every group lie in one shared list, each group's in one
// range (a group only grows while it is the newest); the groups' bounds (the
// union of their members' rects) lie in a list of their own.
struct BatchGroup
{
    int firstMember; // position in the member rect list
    int memberCount;
    int ownerIndex; // the largest owner index among the members
    bool broken;    // an element of another kind was examined while it grew
    int firstMaterial, firstTexture; // the first member's kind
};

bool SameKind(const BatchElement& a, const BatchElement& b)
{
    return a.material == b.material && a.texture == b.texture && !b.isNestedCanvas;
}

// Whether b could join the group as its first member's kind.
bool SameKind(const BatchGroup& group, const BatchElement& b)
{
    return group.firstMaterial == b.material && group.firstTexture == b.texture && !b.isNestedCanvas;
}

Rectf Union(const Rectf& a, const Rectf& b)
{
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {x, y, right - x, top - y};
}

// The groups' bounds, with the edges spanned by each block of kBlock
// consecutive groups and by each span of kSpan groups, so that the backward
// scan passes over a block or a whole span that cannot hold an overlapping
// group with one test. Edges are the extremes of their groups' edges as the
// overlap test computes them, so a group that overlaps always lies in a
// block and a span that do.
class GroupBounds
{
public:
    void Reserve(size_t count)
    {
        m_Rects.reserve(count);
        m_Blocks.reserve(count / kBlock + 1);
        m_Spans.reserve(count / kSpan + 1);
    }
    void Push(const Rectf& rect)
    {
        if (m_Rects.size() % kBlock == 0)
            m_Blocks.push_back(Edges());
        if (m_Rects.size() % kSpan == 0)
            m_Spans.push_back(Edges());
        m_Rects.push_back(rect);
        Widen(rect);
    }
    // The block and span keep the edges they spanned before, which can only
    // make them searched more often.
    void SetBack(const Rectf& rect)
    {
        m_Rects.back() = rect;
        Widen(rect);
    }
    const Rectf& Back() const { return m_Rects.back(); }

    // The newest group below `end` whose bounds overlap `rect`, or kNone.
    static constexpr size_t kNone = ~size_t(0);
    size_t NewestOverlapping(const Rectf& rect, size_t end) const
    {
        while (end > 0)
        {
            const size_t spanFirst = (end - 1) / kSpan * kSpan;
            if (!Apart(m_Spans[(end - 1) / kSpan], rect))
                for (; end > spanFirst; end = (end - 1) / kBlock * kBlock)
                {
                    const size_t first = (end - 1) / kBlock * kBlock;
                    if (!Apart(m_Blocks[(end - 1) / kBlock], rect))
                        for (size_t g = end; g-- > first;)
                            if (RectsOverlap(rect, m_Rects[g]))
                                return g;
                }
            end = spanFirst;
        }
        return kNone;
    }

private:
    static constexpr size_t kBlock = 8;
    static constexpr size_t kSpan = kBlock * 8;
    struct Edges
    {
        float left = std::numeric_limits<float>::infinity();
        float right = -std::numeric_limits<float>::infinity();
        float bottom = std::numeric_limits<float>::infinity();
        float top = -std::numeric_limits<float>::infinity();
        bool unordered = false; // a NaN edge: its group meets everything, so it is always searched

        void Widen(const Rectf& rect)
        {
            const float r = rect.x + rect.width, t = rect.y + rect.height;
            if (std::isnan(rect.x) || std::isnan(r) || std::isnan(rect.y) || std::isnan(t))
                unordered = true;
            left = std::min(left, rect.x);
            right = std::max(right, r);
            bottom = std::min(bottom, rect.y);
            top = std::max(top, t);
        }
    };

    static bool Apart(const Edges& edges, const Rectf& rect)
    {
        const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
        return !edges.unordered &&
               (right < edges.left || edges.right < left || top < edges.bottom || edges.top < bottom);
    }

    void Widen(const Rectf& rect)
    {
        m_Blocks.back().Widen(rect);
        m_Spans.back().Widen(rect);
    }

    std::vector<Rectf> m_Rects;
    std::vector<Edges> m_Blocks;
    std::vector<Edges> m_Spans;
};

class DrawOrder
{
public:
    DrawOrder(const BatchElement* elements, int count) : m_Elements(elements), m_Keys(size_t(count))
    {
        m_MemberRects.reserve(size_t(count));
        m_Bounds.Reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            m_Keys[size_t(i)] = {i, 0};
    }

    void Run(int count)
    {
        int i = 0;
        while (i < count)
        {
            Place(i);
            if (m_Keys[size_t(i)].depth == -1)
            {
                ++i;
                continue;
            }
            const BatchElement& start = m_Elements[i];
            m_Groups.push_back({int(m_MemberRects.size()), 1, start.ownerIndex, false, start.material, start.texture});
            m_Bounds.Push(start.rect);
            AddMember(i);
            if (start.isNestedCanvas)
            {
                // A placeholder's group meets every later element.
                constexpr float kLargest = std::numeric_limits<float>::max();
                m_Bounds.SetBack({start.rect.x - kLargest * 0.5f, start.rect.y - kLargest * 0.5f, kLargest, kLargest});
                ++i;
                continue;
            }
            i = Grow(i, count);
        }
    }

    void WriteDepths(int* depths) const
    {
        for (const ElementOrderKey& key : m_Keys)
            depths[key.index] = key.depth;
    }

    int Write(BatchElement* ordered)
    {
        auto before = [](const ElementOrderKey& a, const ElementOrderKey& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
        };
        // Elements that meet nothing of another kind keep their order: then
        // the keys are already sorted, and checking costs less than sorting.
        if (!std::is_sorted(m_Keys.begin(), m_Keys.end(), before))
            std::sort(m_Keys.begin(), m_Keys.end(), before);
        int n = 0;
        for (const ElementOrderKey& key : m_Keys)
            if (key.depth != -1)
                ordered[n++] = m_Elements[key.index];
        return n;
    }

private:
    const BatchElement* m_Elements;
    std::vector<ElementOrderKey> m_Keys;
    std::vector<BatchGroup> m_Groups;
    GroupBounds m_Bounds; // each group's bounds, by group
    // Each group's member rects in a row: the conflict test reads them
    // together rather than from elements far apart.
    std::vector<Rectf> m_MemberRects;

    void AddMember(int k) { m_MemberRects.push_back(m_Elements[k].rect); }

    // Grows the newest group, which starts at element i, over the following
    // elements; returns the first element it did not examine.
    int Grow(int i, int count)
    {
        int k = i + 1;
        for (; k < count; ++k)
        {
            BatchGroup& group = m_Groups.back();
            if (group.broken && group.memberCount == 8)
                break;
            const BatchElement& element = m_Elements[k];
            if (!SameKind(group, element))
            {
                if (group.memberCount > 7)
                    break;
                group.broken = true;
            }
            Place(k);
            if (m_Keys[size_t(k)].depth == -1)
                continue;
            AddMember(k);
            ++group.memberCount;
            group.ownerIndex = std::max(group.ownerIndex, element.ownerIndex);
            m_Bounds.SetBack(Union(m_Bounds.Back(), element.rect));
        }
        return k;
    }

    void Place(int k)
    {
        const BatchElement& element = m_Elements[k];
        ElementOrderKey& key = m_Keys[size_t(k)];
        key.index = k;
        if ((element.vertexCount == 0 || element.material == 0) && !element.isNestedCanvas)
        {
            key.depth = -1;
            return;
        }
        key.depth = 0;
        size_t g = m_Groups.size();
        if (g > 0 && !m_Groups[g - 1].broken)
            --g;
        while ((g = m_Bounds.NewestOverlapping(element.rect, g)) != GroupBounds::kNone)
        {
            if (Conflicts(m_Groups[g], k))
            {
                key.depth = m_Groups[g].ownerIndex + 1;
                return;
            }
        }
    }

    // An element that could simply join the group does not conflict with it.
    // The caller has found that k overlaps the group's bounds; k comes after
    // every member of the group.
    bool Conflicts(const BatchGroup& group, int k) const
    {
        const BatchElement& element = m_Elements[k];
        if (!group.broken && SameKind(group, element))
            return false;
        const Rectf* rects = m_MemberRects.data() + group.firstMember;
        for (int m = 0; m < group.memberCount; ++m)
            if (RectsOverlap(rects[m], element.rect))
                return true;
        return false;
    }
};
} // namespace

void ComputeDrawDepths(const BatchElement* elements, int count, int* depths)
{
    if (count <= 0)
        return;
    DrawOrder order(elements, count);
    order.Run(count);
    order.WriteDepths(depths);
}

int ComputeDrawOrder(const BatchElement* elements, int count, BatchElement* ordered)
{
    if (count <= 0)
        return 0;
    DrawOrder order(elements, count);
    order.Run(count);
    return order.Write(ordered);
}

void BuildRuns(const BatchElement* ordered, int n, DynamicArray<DrawRun>& runs)
{
    int i = 0;
    while (i < n)
    {
        const BatchElement& first = ordered[i];
        DrawRun run;
        run.first = &first;
        if (first.isNestedCanvas)
        {
            run.elementCount = 1;
            run.batchable = false;
            runs.push_back(run);
            ++i;
            continue;
        }
        int j = i;
        while (j < n && SameKind(first, ordered[j]))
            run.vertexCount += ordered[j++].vertexCount;
        run.elementCount = j - i;
        runs.push_back(run);
        i = j;
    }
}
} // namespace UI
