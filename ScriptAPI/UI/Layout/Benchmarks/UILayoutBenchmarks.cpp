// A full rebuild of a column of 1000 fixed-size children against the same
// arithmetic over a flat array of those children (sizes read through the
// layout utility, placed with the same rect transform call); a flexible grid
// of 1000 cells placed by the group against the same placement loop written
// bare over the same children.
#include <benchmark/benchmark.h>
#include <vector>
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/LayoutElement.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include "ScriptAPI/UI/Layout/GridLayoutGroup.h"
#include "ScriptAPI/UI/Layout/UILayoutClasses.h"
#include "ScriptAPI/UI/Layout/VerticalLayoutGroup.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::RectTransform;
using DivivUvozev::UI::LayoutUtility;
// Shared by the parent builder and the bare grid loop, so both handle the same number of children.
constexpr int kChildren = 1000;

void RegisterBenchClasses()
{
    DivivUvozev::UI::RegisterUILayoutClasses();
    ScriptRuntime::CreateImage("UITests.dll");
}

void EnsureRuntime()
{
    // The initializer of a function-local static runs once, so later calls cost just a check. The
    // registration is added before the environment starts, so that start-up can pick it up.
    static bool ready = [] {
        UITesting::AddTestImageRegistration(&RegisterBenchClasses);
        UITesting::StartUIEnvironment();
        return true;
    }();
    (void)ready;
}

Ref<RectTransform> RectOf(const Ref<GameObject>& object) { return As<RectTransform>(object->transform()); }

struct Parent
{
    Ref<GameObject> object;
    // Rect transforms in creation order, kept so that the hand-written loops need no child lookup
    // or cast while timed.
    std::vector<Ref<RectTransform>> children;
};

Parent MakeParent(bool withElements)
{
    EnsureRuntime();
    Parent parent;
    parent.object = UITesting::MakeRectGameObject("Parent");
    // Room for the content: 1000 children of height 30 with 999 gaps of 2 need 31998 of the 40000.
    RectOf(parent.object)->set_sizeDelta({400, 40000});
    for (int i = 0; i < kChildren; ++i)
    {
        Ref<GameObject> child = UITesting::MakeRectGameObject("Child", parent.object);
        // The column reads its sizes from these elements. The grid does without them, as its group
        // sets one cell size for all children.
        if (withElements)
        {
            Ref<DivivUvozev::UI::LayoutElement> element = child->AddComponent<DivivUvozev::UI::LayoutElement>();
            element->set_preferredWidth(100);
            element->set_preferredHeight(30);
        }
        parent.children.push_back(RectOf(child));
    }
    return parent;
}

// Built on first use and shared by both column benchmarks, which fetch it before their timed loop,
// so the set-up is not measured.
Parent& Column()
{
    static Parent column = [] {
        Parent p = MakeParent(true);
        Ref<DivivUvozev::UI::VerticalLayoutGroup> group = p.object->AddComponent<DivivUvozev::UI::VerticalLayoutGroup>();
        group->set_spacing(2);
        // Keeps the spare height from being shared out among the children, so they stay at 30 as
        // in the hand-written loop.
        group->set_childForceExpandHeight(false);
        // Does the first layout during set-up, leaving the timed loop with repeat rebuilds.
        DivivUvozev::Canvas::ForceUpdateCanvases();
        return p;
    }();
    return column;
}

void BM_ColumnFullRebuild(benchmark::State& state)
{
    Parent& column = Column();
    for (auto _ : state)
    {
        // The mark is renewed in each iteration, since the forced update that follows works
        // through what has been marked.
        DivivUvozev::UI::LayoutRebuilder::MarkLayoutForRebuild(RectOf(column.object));
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
}

// The column's four passes by hand: totals and placement on each axis.
void BM_ColumnArithmeticOverAFlatArray(benchmark::State& state)
{
    Parent& column = Column();
    // Must equal the spacing given to the group in Column(), or the two column benchmarks would
    // place children differently.
    const float spacing = 2;
    for (auto _ : state)
    {
        for (int axis = 0; axis < 2; ++axis)
        {
            float total = 0;
            for (const Ref<RectTransform>& child : column.children)
                total += LayoutUtility::GetPreferredSize(child, axis) + (axis == 1 ? spacing : 0);
            // The total is not used for placement; this keeps the optimizer from removing the loop
            // that sums it.
            benchmark::DoNotOptimize(total);
            float pos = 0;
            for (const Ref<RectTransform>& child : column.children)
            {
                // Read a second time on purpose, as totals and placement are separate passes: two
                // axes with two passes make four reads per child.
                float size = LayoutUtility::GetPreferredSize(child, axis);
                child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                                     axis == 0 ? 0 : pos, size);
                // Only the vertical axis advances, so the tops are 0, 32, 64 and so on, while the
                // left inset stays 0.
                if (axis == 1)
                    pos += size + spacing;
            }
        }
    }
}

Parent& Grid()
{
    static Parent grid = [] {
        Parent p = MakeParent(false);
        Ref<DivivUvozev::UI::GridLayoutGroup> group = p.object->AddComponent<DivivUvozev::UI::GridLayoutGroup>();
        group->set_cellSize({40, 40});
        group->set_spacing({4, 4});
        DivivUvozev::Canvas::ForceUpdateCanvases();
        return p;
    }();
    return grid;
}

void BM_FlexibleGridPlacement(benchmark::State& state)
{
    Parent& grid = Grid();
    for (auto _ : state)
    {
        DivivUvozev::UI::LayoutRebuilder::MarkLayoutForRebuild(RectOf(grid.object));
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
}

void BM_GridPlacementLoopBare(benchmark::State& state)
{
    Parent& grid = Grid();
    // Must match the cell size and spacing set in Grid().
    const float cell = 40, spacing = 4;
    for (auto _ : state)
    {
        DivivUvozev::Rect rect = RectOf(grid.object)->rect();
        // One spacing is added to the width because the last column has no gap after it. A width
        // of 400 gives 404 / 44, cut down to 9 columns.
        int columns = static_cast<int>((rect.width() + spacing) / (cell + spacing));
        for (const Ref<RectTransform>& child : grid.children)
        {
            child->set_anchorMin({0, 1});
            child->set_anchorMax({0, 1});
            child->set_sizeDelta({cell, cell});
        }
        for (int i = 0; i < kChildren; ++i)
        {
            // The remainder picks the column and the quotient the row. With 9 columns child 10
            // lands in column 1 of row 1, 44 from the left and 44 from the top.
            grid.children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, (cell + spacing) * (i % columns), cell);
            grid.children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, (cell + spacing) * (i / columns), cell);
        }
    }
}
} // namespace

// Each group benchmark is listed next to its hand-written counterpart, for reading the results in
// pairs.
BENCHMARK(BM_ColumnFullRebuild);
BENCHMARK(BM_ColumnArithmeticOverAFlatArray);
BENCHMARK(BM_FlexibleGridPlacement);
BENCHMARK(BM_GridPlacementLoopBare);
