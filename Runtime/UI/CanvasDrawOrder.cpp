#include "Runtime/UI/CanvasDrawOrder.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/UI/DrawOrderGrid.h"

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

class DrawOrder
{
public:
    DrawOrder(const BatchElement* elements, int count) : m_Elements(elements), m_Keys(size_t(count))
    {
        m_MemberRects.reserve(size_t(count));
        m_GroupRects.reserve(size_t(count));
        m_Grid.Reset(elements, count);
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
            m_GroupRects.push_back(start.rect);
            AddMember(i);
            if (start.isNestedCanvas)
            {
                // A placeholder's group meets every later element.
                constexpr float kLargest = std::numeric_limits<float>::max();
                m_GroupRects.back() = {start.rect.x - kLargest * 0.5f, start.rect.y - kLargest * 0.5f, kLargest, kLargest};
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
        SortKeys();
        int n = 0;
        for (const ElementOrderKey& key : m_Keys)
            if (key.depth != -1)
                ordered[n++] = m_Elements[key.index];
        return n;
    }

    // The drawable elements' indices in order; true when that is every
    // element in its own order.
    bool Indices(std::vector<int>& order)
    {
        const bool own = SortKeys();
        order.clear();
        for (const ElementOrderKey& key : m_Keys)
            if (key.depth != -1)
                order.push_back(key.index);
        return own;
    }

private:
    // Puts the keys in (depth, index) order; true when that is the
    // elements' own order with none left out (left out sorts first).
    bool SortKeys()
    {
        auto before = [](const ElementOrderKey& a, const ElementOrderKey& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
        };
        // Elements that meet nothing of another kind keep their order: then
        // the keys are already sorted, and checking costs less than sorting.
        if (std::is_sorted(m_Keys.begin(), m_Keys.end(), before))
            return m_Keys.empty() || m_Keys.front().depth != -1;
        std::sort(m_Keys.begin(), m_Keys.end(), before);
        return false;
    }

    const BatchElement* m_Elements;
    std::vector<ElementOrderKey> m_Keys;
    std::vector<BatchGroup> m_Groups;
    std::vector<Rectf> m_GroupRects; // each group's bounds (the union of its members' rects)
    DrawOrderGrid m_Grid;            // every group, by its members' rects
    // Each group's member rects in a row: the conflict test reads them
    // together rather than from elements far apart.
    std::vector<Rectf> m_MemberRects;

    // The cells of the element placed last, which is the next to join a group.
    DrawOrderGrid::CellRange m_PlacedCells;
    int m_Placed = -1;

    void AddMember(int k)
    {
        RUVOV_ASSERT(k == m_Placed);
        m_MemberRects.push_back(m_Elements[k].rect);
        m_Grid.Add(int(m_Groups.size()) - 1, int(m_MemberRects.size()) - 1, m_PlacedCells);
    }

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
            m_GroupRects.back() = Union(m_GroupRects.back(), element.rect);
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
        m_Placed = k;
        m_PlacedCells = m_Grid.CellsOf(element.rect);
        // The newest group first (skipped while no element of another kind
        // broke it), then the older ones newest first: the first whose
        // bounds the element overlaps and that it conflicts with puts it
        // behind that group's owners.
        const int count = int(m_Groups.size());
        const int end = count > 0 && !m_Groups[size_t(count - 1)].broken ? count - 1 : count;
        auto conflicts = [&](int g) {
            return RectsOverlap(element.rect, m_GroupRects[size_t(g)]) && Conflicts(m_Groups[size_t(g)], k);
        };
        int found = -1;
        if (end == count && count > 0 && conflicts(count - 1))
            found = count - 1;
        else if (DrawOrderGrid::CanQuery(m_PlacedCells))
            // Through the members near the element: one that overlaps it
            // makes its group conflict where the group's bounds do too and
            // the element could not simply join it.
            found = m_Grid.FindNewest(m_PlacedCells, count - 1, [&](int g, int member) {
                const BatchGroup& group = m_Groups[size_t(g)];
                return RectsOverlap(m_MemberRects[size_t(member)], element.rect) &&
                       RectsOverlap(element.rect, m_GroupRects[size_t(g)]) &&
                       !(!group.broken && SameKind(group, element));
            });
        else
            for (int g = std::min(end, count - 1); g-- > 0 && found == -1;)
                if (conflicts(g))
                    found = g;
        if (found != -1)
            key.depth = m_Groups[size_t(found)].ownerIndex + 1;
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

bool ComputeDrawOrderIndices(const BatchElement* elements, int count, std::vector<int>& order)
{
    order.clear();
    if (count <= 0)
        return true;
    DrawOrder drawOrder(elements, count);
    drawOrder.Run(count);
    return drawOrder.Indices(order);
}

const BatchElement* ListInOrder(const BatchElement* elements, const std::vector<int>& order, bool own,
                                std::vector<BatchElement>& scratch)
{
    if (own)
        return elements;
    if (scratch.size() < order.size())
        scratch.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        scratch[i] = elements[order[i]];
    return scratch.data();
}

const BatchElement* DrawOrdered(const BatchElement* elements, int count, std::vector<BatchElement>& scratch, int& n)
{
    std::vector<int> order;
    const bool own = ComputeDrawOrderIndices(elements, count, order);
    n = int(order.size());
    return ListInOrder(elements, order, own, scratch);
}

void BuildRuns(const BatchElement* ordered, int n, DynamicArray<DrawRun>& runs)
{
    runs.reserve(runs.size() + size_t(n)); // at most one run an element
    const BatchElement* const end = ordered + n;
    for (const BatchElement* e = ordered; e < end;)
    {
        DrawRun run;
        run.first = e;
        run.material = e->material;
        run.texture = e->texture;
        if (e->isNestedCanvas)
        {
            run.elementCount = 1;
            run.batchable = false;
            runs.push_back(run);
            ++e;
            continue;
        }
        // The first element is of its own kind; the run takes the ones after
        // it while they are of that kind too.
        const BatchElement* next = e + 1;
        int vertices = e->vertexCount;
        while (next < end && SameKind(*e, *next))
            vertices += (next++)->vertexCount;
        run.vertexCount = vertices;
        run.elementCount = int(next - e);
        runs.push_back(run);
        e = next;
    }
}
} // namespace UI
