// Element lists against their depth keys, draw order and runs, and the
// batch's slot bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/UI/CanvasDrawOrder.h"
#include "Runtime/UI/DrawOrderMemo.h"

using UI::BatchElement;
using UI::UIVertex;

namespace
{
// One element of a case: material, rect, vertex count, placeholder flag.
struct OrderElement
{
    int material;
    Rectf rect;
    int vertexCount = 4;
    bool nested = false;
};

struct RunShape
{
    int elementCount;
    int vertexCount;
    bool batchable;
    bool operator==(const RunShape&) const = default;
};

struct OrderCase
{
    const char* name;
    std::vector<OrderElement> elements;
    std::vector<int> depths;
    std::vector<int> order; // element indices in draw order
    std::vector<RunShape> runs;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const RunShape& r, std::ostream* os) { *os << "{" << r.elementCount << ", " << r.vertexCount << ", " << r.batchable << "}"; }

// All elements share texture 5; each owner index is the element's own.
std::vector<BatchElement> MakeElements(const std::vector<OrderElement>& list)
{
    std::vector<BatchElement> elements(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        elements[i].material = list[i].material;
        elements[i].texture = list[i].nested ? 0 : 5;
        elements[i].ownerIndex = int(i);
        elements[i].rect = list[i].rect;
        elements[i].vertexCount = list[i].vertexCount;
        elements[i].isNestedCanvas = list[i].nested;
    }
    return elements;
}

const Rectf kSquare{0, 0, 10, 10};

std::vector<OrderElement> NineOverlapping()
{
    std::vector<OrderElement> list;
    for (int i = 0; i < 9; ++i)
        list.push_back({1, {float(i), 0, 10, 10}});
    return list;
}

// `count` apart elements in a row in two alternating materials: groups of
// eight, every element at depth 0, one run each.
OrderCase ApartRow(const char* name, int count)
{
    OrderCase c{name, {}, {}, {}, {}};
    for (int i = 0; i < count; ++i)
    {
        c.elements.push_back({1 + i % 2, {float(i) * 20, 0, 10, 10}});
        c.depths.push_back(0);
        c.order.push_back(i);
        c.runs.push_back({1, 4, true});
    }
    return c;
}

// Ten groups back, the last element meets element 3 of the first group and
// goes behind that group's last owner.
OrderCase FarBackOverlap()
{
    OrderCase c = ApartRow("AGroupManyGroupsBackIsFound", 81);
    c.elements.back().rect = {65, 0, 10, 10};
    c.depths.back() = 8;
    return c;
}

// A NaN rect meets everything: the element goes behind the group before it,
// and a group that starts with it has NaN bounds, so its later members each
// go behind the one before and every later element behind the whole group.
OrderCase NaNGroupBounds()
{
    OrderCase c = ApartRow("AGroupWithNaNBoundsMeetsEveryLaterElement", 80);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    c.elements[8].rect = {nan, 0, 10, 10};
    for (int i = 8; i < 80; ++i)
        c.depths[size_t(i)] = i < 16 ? i : 16;
    return c;
}

const OrderCase kOrderCases[] = {
    {"AlternatingOverlapsKeepTheirOrder",
     {{1, kSquare}, {2, kSquare}, {1, kSquare}},
     {0, 1, 2}, {0, 1, 2}, {{1, 4, true}, {1, 4, true}, {1, 4, true}}},
    {"ElementsOutsideTheGroupBoxComeForward",
     {{1, {0, 0, 10, 10}}, {2, {5, 5, 10, 10}}, {1, {100, 100, 10, 10}}, {2, {105, 105, 10, 10}}},
     {0, 1, 0, 3}, {0, 2, 1, 3}, {{2, 8, true}, {2, 8, true}}},
    {"ApartElementsKeepDepthZero",
     {{1, {0, 0, 10, 10}}, {2, {20, 0, 10, 10}}, {1, {40, 0, 10, 10}}},
     {0, 0, 0}, {0, 1, 2}, {{1, 4, true}, {1, 4, true}, {1, 4, true}}},
    {"NineOverlappingOfOneMaterialAreOneRun", NineOverlapping(),
     {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {{9, 36, true}}},
    {"TouchingEdgesOverlap",
     {{1, {0, 0, 10, 10}}, {2, {10, 0, 10, 10}}, {1, {20, 0, 10, 10}}},
     {0, 1, 2}, {0, 1, 2}, {{1, 4, true}, {1, 4, true}, {1, 4, true}}},
    {"AHairApartDoesNotOverlap",
     {{1, {0, 0, 10, 10}}, {2, {10.5f, 0, 10, 10}}, {1, {21, 0, 10, 10}}},
     {0, 0, 0}, {0, 1, 2}, {{1, 4, true}, {1, 4, true}, {1, 4, true}}},
    {"NoMaterialIsDroppedAPlaceholderStays",
     {{1, kSquare}, {0, kSquare}, {0, kSquare, 0, true}, {1, kSquare}},
     {0, -1, 1, 3}, {0, 2, 3}, {{1, 4, true}, {1, 0, false}, {1, 4, true}}},
    {"NoVerticesIsDropped",
     {{1, kSquare, 0}, {1, kSquare}},
     {-1, 0}, {1}, {{1, 4, true}}},
    // The element right after a placeholder's group skips it (the newest,
    // unbroken); the next one meets it where the placeholder's own rect is.
    {"PlaceholderConflictsWhereItsOwnRectIs",
     {{0, kSquare, 0, true}, {1, {5, 5, 1, 1}}, {1, {6, 6, 1, 1}}, {1, {60, 60, 1, 1}}},
     {0, 0, 1, 0}, {0, 1, 3, 2}, {{1, 0, false}, {3, 12, true}}},
    {"NoElements", {}, {}, {}, {}},
    ApartRow("ManyApartGroupsKeepDepthZero", 70),
    FarBackOverlap(),
    NaNGroupBounds(),
};

class CanvasDrawOrderCases : public ::testing::TestWithParam<OrderCase>
{
};

INSTANTIATE_TEST_SUITE_P(Table, CanvasDrawOrderCases, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(CanvasDrawOrderCases, DepthsOrderAndRuns)
{
    const OrderCase& c = GetParam();
    const std::vector<BatchElement> elements = MakeElements(c.elements);
    const int count = int(elements.size());

    std::vector<int> depths(elements.size(), 99);
    UI::ComputeDrawDepths(elements.data(), count, depths.data());
    EXPECT_EQ(c.depths, depths);

    std::vector<BatchElement> ordered(elements.size());
    const int n = UI::ComputeDrawOrder(elements.data(), count, ordered.data());
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        order.push_back(ordered[size_t(i)].ownerIndex);
    EXPECT_EQ(c.order, order);

    // As a list: the elements themselves exactly when nothing moved or was
    // left out, else a copy in the same order.
    std::vector<BatchElement> scratch;
    int listed = -1;
    const BatchElement* list = UI::DrawOrdered(elements.data(), count, scratch, listed);
    ASSERT_EQ(n, listed);
    std::vector<int> listOrder;
    for (int i = 0; i < listed; ++i)
        listOrder.push_back(list[i].ownerIndex);
    EXPECT_EQ(c.order, listOrder);
    bool unmoved = int(c.order.size()) == count;
    for (int i = 0; unmoved && i < count; ++i)
        unmoved = c.order[size_t(i)] == i;
    EXPECT_EQ(unmoved, list == elements.data());

    DynamicArray<UI::DrawRun> runs;
    UI::BuildRuns(ordered.data(), n, runs);
    std::vector<RunShape> shapes;
    const BatchElement* next = ordered.data();
    for (const UI::DrawRun& run : runs)
    {
        EXPECT_EQ(next, run.first);
        next += run.elementCount;
        shapes.push_back({run.elementCount, run.vertexCount, run.batchable});
    }
    EXPECT_EQ(c.runs, shapes);
}

TEST(CanvasBatchSlots, AttachDetachClearAndFreeKeepSlotsAndBatchInStep)
{
    UI::CanvasBatch batch;
    UI::BatchSlot a, b, c;
    batch.AddRenderer(a);
    batch.AddRenderer(b);
    EXPECT_EQ(&batch, b.batch);
    EXPECT_EQ(1, b.elementIndex);
    EXPECT_EQ(1, b.slotIndex);
    EXPECT_TRUE(batch.batchDirty && batch.listDirty);
    const BatchElement& appended = batch.elements[1];
    EXPECT_EQ(0, appended.material);
    EXPECT_EQ(nullptr, appended.vertices);
    EXPECT_EQ((ColorRGBAf{1, 1, 1, 1}), appended.color);
    EXPECT_GT(appended.localBounds.m_Min.x, appended.localBounds.m_Max.x);

    batch.batchDirty = batch.listDirty = false;
    batch.RemoveRenderer(a);
    EXPECT_EQ(nullptr, a.batch);
    EXPECT_EQ(-1, a.elementIndex);
    EXPECT_EQ(nullptr, batch.slots[0]);
    EXPECT_EQ(2u, batch.elements.size()); // dropped by the next list rebuild
    EXPECT_TRUE(batch.batchDirty && batch.listDirty);
    batch.RemoveRenderer(a); // detached already: nothing to unlink

    // A slot that moved to another batch is not touched by this one's clear.
    UI::CanvasBatch other;
    batch.AddRenderer(c);
    batch.RemoveRenderer(c);
    other.AddRenderer(c);
    batch.slots[2] = &c;
    batch.Clear();
    EXPECT_EQ(nullptr, b.batch);
    EXPECT_EQ(&other, c.batch);
    EXPECT_TRUE(batch.slots.empty() && batch.elements.empty());
    EXPECT_GT(batch.elements.capacity(), 0u);

    batch.AddRenderer(a);
    batch.Free();
    EXPECT_EQ(-1, a.slotIndex);
    EXPECT_EQ(0u, batch.elements.capacity());
    EXPECT_EQ(0u, batch.slots.capacity());
}

namespace
{
// The depth rules by a plain scan of every group, newest first, for the
// draw order's search to be checked against.
std::vector<int> DepthsByScanningEveryGroup(const std::vector<BatchElement>& elements)
{
    struct Group
    {
        std::vector<Rectf> members;
        Rectf bounds;
        int owner, material, texture;
        bool broken = false;
    };
    auto sameKind = [](const Group& g, const BatchElement& e) {
        return g.material == e.material && g.texture == e.texture && !e.isNestedCanvas;
    };
    auto unite = [](const Rectf& a, const Rectf& b) {
        const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        const float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
        return Rectf{x, y, right - x, top - y};
    };
    std::vector<Group> groups;
    std::vector<int> depths(elements.size());
    auto place = [&](size_t k) {
        const BatchElement& e = elements[k];
        if ((e.vertexCount == 0 || e.material == 0) && !e.isNestedCanvas)
            return depths[k] = -1;
        size_t end = groups.size();
        if (end > 0 && !groups[end - 1].broken)
            --end;
        for (size_t g = end; g-- > 0;)
        {
            if (!UI::RectsOverlap(e.rect, groups[g].bounds) || (!groups[g].broken && sameKind(groups[g], e)))
                continue;
            for (const Rectf& member : groups[g].members)
                if (UI::RectsOverlap(member, e.rect))
                    return depths[k] = groups[g].owner + 1;
        }
        return depths[k] = 0;
    };
    size_t i = 0;
    while (i < elements.size())
    {
        const BatchElement& start = elements[i];
        if (place(i) == -1)
        {
            ++i;
            continue;
        }
        groups.push_back({{start.rect}, start.rect, start.ownerIndex, start.material, start.texture});
        if (start.isNestedCanvas)
        {
            const float huge = std::numeric_limits<float>::max();
            groups.back().bounds = {start.rect.x - huge * 0.5f, start.rect.y - huge * 0.5f, huge, huge};
            ++i;
            continue;
        }
        size_t k = i + 1;
        for (; k < elements.size(); ++k)
        {
            Group& group = groups.back();
            if (group.broken && group.members.size() == 8)
                break;
            if (!sameKind(group, elements[k]))
            {
                if (group.members.size() > 7)
                    break;
                group.broken = true;
            }
            if (place(k) == -1)
                continue;
            group.members.push_back(elements[k].rect);
            group.owner = std::max(group.owner, elements[k].ownerIndex);
            group.bounds = unite(group.bounds, elements[k].rect);
        }
        i = k;
    }
    return depths;
}
} // namespace

// Canvases of every shape the search meets: small and large elements over
// a field, a few covering it all, far outliers, zero and negative sizes,
// NaN and infinite edges, placeholders, missing materials and vertices,
// and runs of one kind; each gives the depths a scan of every group gives.
TEST(CanvasDrawOrder, DepthsMatchAScanOfEveryGroup)
{
    std::mt19937 random(77);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int scene = 0; scene < 300; ++scene)
    {
        SCOPED_TRACE(scene);
        const int count = int(random() % 400);
        const float field = uniform(10, 2000);
        const int kinds = 1 + int(random() % 4);
        std::vector<BatchElement> elements(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            BatchElement& e = elements[size_t(i)];
            e.ownerIndex = i - int(random() % 3 == 0); // now and then shared with the one before
            e.material = 1 + int(random() % unsigned(kinds));
            e.texture = 5 + int(random() % 2);
            e.vertexCount = 4;
            const float size = random() % 10 == 0 ? field : uniform(0, field / 8);
            e.rect = {uniform(-0.1f * field, field), uniform(-0.1f * field, field), size, uniform(0, field / 8)};
            switch (random() % 40)
            {
            case 0: e.rect.x = nan; break;
            case 1: e.rect.height = -e.rect.height; break;
            case 2: e.rect.width = 0; break;
            case 3: e.rect.x = -inf; break;
            case 4: e.rect.width = inf; break;
            case 5: e.rect.y = field * 1000; break;
            case 6: e.isNestedCanvas = true; e.material = 0; e.texture = 0; break;
            case 7: e.material = 0; break;
            case 8: e.vertexCount = 0; break;
            case 9: if (i > 0) e.rect = elements[size_t(i - 1)].rect; break;
            default: break;
            }
        }
        std::vector<int> depths(elements.size(), 99);
        UI::ComputeDrawDepths(elements.data(), count, depths.data());
        ASSERT_EQ(DepthsByScanningEveryGroup(elements), depths);
    }
}

// A remembered order is taken again while the elements repeat what it was
// worked out from, and worked out again when any of that changes. Each
// case remembers the order of its canvas, changes one element and must
// give the order worked out afresh, which for all but the first two cases
// differs from the remembered one.
TEST(CanvasDrawOrder, ARememberedOrderFollowsEveryInputItDependsOn)
{
    // Overlapping squares of one material, and two elements that go behind
    // the first and second group of an apart row.
    // The row with element 2 left out for want of a material.
    auto behindWithoutMaterial = [] {
        std::vector<BatchElement> elements = MakeElements(ApartRow("Row", 24).elements);
        elements[20].rect = {45, 0, 10, 10};
        elements[2].material = 0;
        return elements;
    };
    // Two overlapping squares and, far off, two more: the second of each
    // pair of another kind than the first (material 2, or texture 9), so
    // the first pair's second square goes behind the far pair's first.
    auto pairs = [] {
        return MakeElements({{1, {0, 0, 10, 10}}, {2, {5, 5, 10, 10}}, {1, {100, 100, 10, 10}}, {2, {105, 105, 10, 10}}});
    };
    auto texturedPairs = [] {
        std::vector<BatchElement> elements = MakeElements(
            {{1, {0, 0, 10, 10}}, {1, {5, 5, 10, 10}}, {1, {100, 100, 10, 10}}, {1, {105, 105, 10, 10}}});
        elements[1].texture = elements[3].texture = 9;
        return elements;
    };
    auto behind = [] {
        std::vector<BatchElement> elements = MakeElements(ApartRow("Row", 24).elements);
        elements[20].rect = {45, 0, 10, 10};  // behind the first group (owners 0-7)
        elements[21].rect = {185, 0, 10, 10}; // behind the second (owners 8-15)
        return elements;
    };
    const struct
    {
        const char* name;
        std::vector<BatchElement> (*canvas)();
        int element;
        void (*change)(BatchElement& e);
    } cases[] = {
        {"nothing", +behind, 2, [](BatchElement&) {}},
        {"colour and vertices only", +behind, 2, [](BatchElement& e) { e.color = {0.5f, 0.5f, 0.5f, 1}; e.vertexCount = 8; }},
        {"owner", +behind, 2, [](BatchElement& e) { e.ownerIndex = 30; }},
        {"rect", +behind, 2, [](BatchElement& e) { e.rect.x = 0; }},
        {"no vertices", +behind, 2, [](BatchElement& e) { e.vertexCount = 0; }},
        {"no material", +behind, 2, [](BatchElement& e) { e.material = 0; }},
        {"material", +pairs, 1, [](BatchElement& e) { e.material = 1; }},
        {"texture", +texturedPairs, 1, [](BatchElement& e) { e.texture = 5; }},
        {"placeholder", +behindWithoutMaterial, 2, [](BatchElement& e) { e.isNestedCanvas = true; }},
    };
    const UIVertex quad[4] = {};
    auto order = [](const BatchElement* list, int n) {
        std::vector<int> owners;
        for (int i = 0; i < n; ++i)
            owners.push_back(list[i].ownerIndex);
        return owners;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<BatchElement> elements = c.canvas();
        for (BatchElement& e : elements)
            e.vertices = quad;
        const int count = int(elements.size());
        UI::DrawOrderMemo memo;
        std::vector<BatchElement> scratch, freshScratch;
        int n = -1, freshN = -1;
        const BatchElement* remembered = memo.Ordered(elements.data(), count, scratch, n);
        const std::vector<int> before = order(remembered, n);
        c.change(elements[size_t(c.element)]);
        const BatchElement* list = memo.Ordered(elements.data(), count, scratch, n);
        const BatchElement* fresh = UI::DrawOrdered(elements.data(), count, freshScratch, freshN);
        EXPECT_EQ(order(fresh, freshN), order(list, n));
        EXPECT_EQ(fresh == elements.data(), list == elements.data());
        const bool moves = &c - cases >= 2;
        EXPECT_EQ(moves, before != order(fresh, freshN));
    }
}
