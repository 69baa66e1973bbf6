// The canvas update registry's graphic pass over 500 queued elements with
// empty rebuilds against the same 1000 virtual calls (500 elements, two
// stages) made directly; the indexed set's add, contains and remove against
// a vector and hash map written inline; marking a leaf and rebuilding a tree
// of about 500 rect transforms (a root group, 5 groups, 25 groups, 475 fixed
// elements) against the same sums and placements over a flat array: each
// group's size is the sum of its children's preferred sizes (read through the
// layout utility), its children placed one after another, on both axes; a
// graphic rebuild pass over 1000 quads (registry to the canvas renderers)
// against the same SetVertices calls with the lists prepared; the geometry of
// 1000 sliced images against a bare loop writing the same 36 vertices each.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/UIBase/IndexedSet.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Testing/TextureDeviceScope.h"
#include "ScriptAPI/UI/Core/LayoutChildren.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"
#include "ScriptAPI/UI/Core/Text.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace
{
using DivivUvozev::RectTransform;
using DivivUvozev::UI::LayoutUtility;
// Two stages over these make the 1000 calls per iteration that both the registry pass and its
// baseline perform.
constexpr int kElements = 500;
constexpr int kTextCharacters = 500;
// Used at two levels, so there are 5 middle groups and 5 * 5 = 25 inner ones.
constexpr int kBranches = 5;
// Leaves per inner group: 25 * 19 = 475, which with 25 + 5 + 1 groups makes 506 nodes.
constexpr int kLeaves = 19;

// A canvas element whose rebuild only counts, so that the time measured is that of the registry
// and the calls. The count also gives the loops a visible result.
class EmptyElement : public System::Object, public DivivUvozev::UI::ICanvasElement
{
public:
    int rebuilds = 0;
    void Rebuild(DivivUvozev::UI::CanvasUpdate) override { ++rebuilds; }
    Ref<DivivUvozev::Transform> transform() override { return nullptr; }
    bool IsDestroyed() override { return false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EmptyElement>& b) { b.Name("UIBench", "EmptyElement"); }
};

void RegisterBenchClasses();

// Called first by whatever creates script objects, so a benchmark can also run alone under a
// filter. The static initialiser runs its body once per process, however many benchmarks ask.
void EnsureRuntime()
{
    static bool ready = [] {
        // The engine's heaps as the player starts them: without this every
        // allocation goes to the start-up fallback heap and its lock.
        InitializeMemory();
        // The callback has to be in place before the environment starts, as that is when the test
        // images are registered.
        UITesting::AddTestImageRegistration(&RegisterBenchClasses);
        UITesting::StartUIEnvironment();
        return true;
    }();
    (void)ready;
}

std::vector<Ref<EmptyElement>> MakeElements()
{
    std::vector<Ref<EmptyElement>> elements;
    for (int i = 0; i < kElements; ++i)
        elements.push_back(MakeRef<EmptyElement>());
    return elements;
}

void BM_RegistryGraphicPass(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    using Registry = DivivUvozev::UI::CanvasUpdateRegistry;
    for (auto _ : state)
    {
        // Queueing is left out of the time. It has to be repeated in each iteration, because the
        // forced update below works the queue off.
        state.PauseTiming();
        for (const Ref<EmptyElement>& element : elements)
            Registry::RegisterCanvasElementForGraphicRebuild(element.Get());
        state.ResumeTiming();
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
    benchmark::DoNotOptimize(elements[0]->rebuilds);
}

// Baseline for the registry pass: the same elements and the same two stages, with no queue,
// sorting or checks around the calls.
void BM_DirectVirtualCalls(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    std::vector<DivivUvozev::UI::ICanvasElement*> calls;
    for (const Ref<EmptyElement>& element : elements)
        calls.push_back(element.Get());
    // Paused and resumed as the registry's loop is, so both carry that cost.
    for (auto _ : state)
    {
        state.PauseTiming();
        state.ResumeTiming();
        for (auto stage : {DivivUvozev::UI::CanvasUpdate::PreRender, DivivUvozev::UI::CanvasUpdate::LatePreRender})
            for (DivivUvozev::UI::ICanvasElement* element : calls)
            {
                // Hides the pointer's origin from the compiler, so the call below stays a real
                // virtual call and is not resolved or inlined.
                benchmark::DoNotOptimize(element);
                element->Rebuild(stage);
            }
    }
    benchmark::DoNotOptimize(elements[0]->rebuilds);
}

// Add all, test all, remove all (from the front, so every removal swaps).
void BM_IndexedSetAddContainsRemove(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    DivivUvozev::UI::Collections::IndexedSet<Ref<EmptyElement>> set;
    for (auto _ : state)
    {
        // The set is empty again after the removals below, so each iteration starts from the same
        // state and adds 500 new entries.
        for (const Ref<EmptyElement>& element : elements)
            set.Add(element);
        int found = 0;
        for (const Ref<EmptyElement>& element : elements)
            found += set.Contains(element);
        benchmark::DoNotOptimize(found);
        for (const Ref<EmptyElement>& element : elements)
            set.Remove(element);
    }
}

// Baseline for the indexed set: a vector holds the order and the references, and a map from raw
// pointer to slot answers lookups. Both must change together, or a later removal would use a stale
// slot.
void BM_VectorAndMapInline(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    std::vector<Ref<EmptyElement>> list;
    std::unordered_map<const void*, int> index;
    for (auto _ : state)
    {
        // The slot is the list's size before the push, which is where the element will land. A
        // duplicate makes emplace report false, and nothing is pushed.
        for (const Ref<EmptyElement>& element : elements)
            if (index.emplace(element.Get(), static_cast<int>(list.size())).second)
                list.push_back(element);
        int found = 0;
        for (const Ref<EmptyElement>& element : elements)
            found += index.count(element.Get()) != 0;
        benchmark::DoNotOptimize(found);
        for (const Ref<EmptyElement>& element : elements)
        {
            auto at = index.find(element.Get());
            if (at == index.end())
                continue;
            // Read before the erase, which invalidates the iterator.
            int i = at->second;
            index.erase(at);
            // The last entry fills the gap and its slot is updated. Of A, B, C and D, removing A
            // moves D to slot 0 and removing B moves C to slot 1; C and D are then last in turn
            // and are just popped. Without this test, removing the last entry would put its
            // pointer back into the map.
            if (i != static_cast<int>(list.size()) - 1)
            {
                list[i] = std::move(list.back());
                index[list[i].Get()] = i;
            }
            list.pop_back();
        }
    }
}
// A leaf with constant sizes, 20 wide and 30 high when preferred, so that the layout benchmark
// spends its time on the walk through the tree and not on measuring content.
class BenchLeaf : public DivivUvozev::EventSystems::UIBehaviour, public DivivUvozev::UI::ILayoutElement
{
public:
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return 10; }
    float preferredWidth() override { return 20; }
    float flexibleWidth() override { return 1; }
    float minHeight() override { return 10; }
    float preferredHeight() override { return 30; }
    float flexibleHeight() override { return 1; }
    int32_t layoutPriority() override { return 0; }
};

// Reads its children as the horizontal and vertical layout groups do: its
// rect kept, the children collected once in the horizontal calculation, the
// sums and placements over that list.
class BenchGroup : public DivivUvozev::EventSystems::UIBehaviour,
                   public DivivUvozev::UI::ILayoutElement,
                   public DivivUvozev::UI::ILayoutGroup
{
public:
    float width = 0, height = 0;
    std::vector<float> placed;

    void CalculateLayoutInputHorizontal() override
    {
        // The vertical calculation and both placements reuse this list, so the horizontal
        // calculation has to come first. It also reads widths that child groups have stored, so
        // children must be calculated before their parent.
        DivivUvozev::UI::CollectLayoutChildren(Rect(), children);
        width = Sum(0);
    }
    void CalculateLayoutInputVertical() override { height = Sum(1); }
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }
    // Minimum and preferred are the same stored sum. An inner group of 19 leaves reports 19 * 20 =
    // 380 wide and 19 * 30 = 570 high.
    float minWidth() override { return width; }
    float preferredWidth() override { return width; }
    float flexibleWidth() override { return 1; }
    float minHeight() override { return height; }
    float preferredHeight() override { return height; }
    float flexibleHeight() override { return 1; }
    int32_t layoutPriority() override { return 0; }

private:
    std::vector<Ref<RectTransform>> children;
    Ref<RectTransform> rect;

    // Looks the transform up on first use and keeps it, so repeated rebuilds do not pay for the
    // cast again.
    const Ref<RectTransform>& Rect()
    {
        if (rect == nullptr)
            rect = As<RectTransform>(transform());
        return rect;
    }
    // Axis 0 is width and 1 is height, as in the layout utility. With no children the sum is 0.
    float Sum(int axis)
    {
        float sum = 0;
        for (const Ref<RectTransform>& child : children)
            sum += LayoutUtility::GetPreferredSize(child, axis);
        return sum;
    }
    // Records where each child would start without moving it: leaves get 0, 20, 40 and so on for
    // axis 0. Both axes share one array, so the vertical offsets replace the horizontal ones.
    void Place(int axis)
    {
        placed.resize(children.size());
        float at = 0;
        for (size_t i = 0; i < children.size(); ++i)
        {
            placed[i] = at;
            at += LayoutUtility::GetPreferredSize(children[i], axis);
        }
    }
};

// Adds nothing to Graphic; it is a type of the benchmark's own that can be registered and added to
// an object.
class BenchGraphic : public DivivUvozev::UI::Graphic
{
};

// A sliced image whose geometry generation the benchmark calls directly.
class BenchImage : public DivivUvozev::UI::Image
{
public:
    void Fill(VertexList& vbo) { OnFillVBO(vbo); }
};

// Opens the text's vertex generation to a direct call, so that it can be timed without a canvas
// update around it.
class BenchText : public DivivUvozev::UI::Text
{
public:
    void Fill(VertexList& vbo) { OnFillVBO(vbo); }
};

void RegisterBenchClasses()
{
    // The core classes come first because the types below name Graphic, Image and Text as their
    // bases.
    DivivUvozev::UI::RegisterUICoreClasses();
    ScriptRuntime::RegisterClass<EmptyElement>(ScriptRuntime::CreateImage("UIBench.dll"));
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("UITests.dll");
    // Name, base and interfaces are given here on the builder, while EmptyElement above supplies
    // its own through DescribeScriptClass. A new bench component needs an entry of this kind
    // before AddComponent is used with it.
    ScriptRuntime::ClassBuilder<BenchLeaf>(image)
        .Name("UIBench", "BenchLeaf")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::ILayoutElement>();
    ScriptRuntime::ClassBuilder<BenchGraphic>(image).Name("UIBench", "BenchGraphic").Base<DivivUvozev::UI::Graphic>();
    ScriptRuntime::ClassBuilder<BenchImage>(image).Name("UIBench", "BenchImage").Base<DivivUvozev::UI::Image>();
    ScriptRuntime::ClassBuilder<BenchText>(image).Name("UIBench", "BenchText").Base<DivivUvozev::UI::Text>();
    ScriptRuntime::ClassBuilder<BenchGroup>(image)
        .Name("UIBench", "BenchGroup")
        .Base<DivivUvozev::EventSystems::UIBehaviour>()
        .Implements<DivivUvozev::UI::ILayoutElement>()
        .Implements<DivivUvozev::UI::ILayoutGroup>();
}

// Holds the root of the built hierarchy and the leaf from which a rebuild is started.
struct Tree
{
    Ref<DivivUvozev::GameObject> root;
    Ref<RectTransform> deepestLeaf;
};

// Builds root, middle, inner and leaf levels, each parented to the one above. All levels but the
// last carry a BenchGroup, so there is an unbroken chain of groups from any leaf up to the root.
Tree BuildTree()
{
    EnsureRuntime();
    Tree tree;
    tree.root = UITesting::MakeRectGameObject("Root");
    tree.root->AddComponent<BenchGroup>();
    for (int m = 0; m < kBranches; ++m)
    {
        Ref<DivivUvozev::GameObject> middle = UITesting::MakeRectGameObject("Middle", tree.root);
        middle->AddComponent<BenchGroup>();
        for (int n = 0; n < kBranches; ++n)
        {
            Ref<DivivUvozev::GameObject> inner = UITesting::MakeRectGameObject("Inner", middle);
            inner->AddComponent<BenchGroup>();
            for (int l = 0; l < kLeaves; ++l)
            {
                Ref<DivivUvozev::GameObject> leaf = UITesting::MakeRectGameObject("Leaf", inner);
                leaf->AddComponent<BenchLeaf>();
                // Overwritten for each leaf, so the last one created remains. Any leaf would do,
                // as all sit three levels below the root.
                tree.deepestLeaf = As<RectTransform>(leaf->transform());
            }
        }
    }
    return tree;
}

void BM_MarkAndRebuildNestedGroups(benchmark::State& state)
{
    // Static because the benchmark library calls this function several times while it settles on
    // an iteration count; the tree is built once and stays out of the timed loop.
    static Tree tree = BuildTree();
    for (auto _ : state)
    {
        // Marking is timed together with the rebuild, since finding the group to rebuild from the
        // leaf upwards is part of the cost of one change.
        DivivUvozev::UI::LayoutRebuilder::MarkLayoutForRebuild(tree.deepestLeaf);
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
}

// The same sums and placements, the children of each node in one flat array.
void BM_SameArithmeticOverAFlatArray(benchmark::State& state)
{
    const int inners = kBranches * kBranches;
    // Sizes are stored in pairs, width then height, so leaf l of inner group n is at (n * 19 + l)
    // * 2 + axis; the height of the first leaf in group 1 is at 39.
    std::vector<float> leaves(inners * kLeaves * 2), innerSizes(inners * 2), middleSizes(kBranches * 2), placed(inners * kLeaves + inners + kBranches);
    for (size_t i = 0; i < leaves.size(); i += 2)
    {
        leaves[i] = 20;
        leaves[i + 1] = 30;
    }
    float rootSize[2] = {0, 0};
    for (auto _ : state)
    {
        for (int axis = 0; axis < 2; ++axis)
        {
            for (int n = 0; n < inners; ++n)
            {
                float sum = 0;
                // Takes in the leaf's minimum of 10 beside its preferred size. With 20 and 30 the
                // result does not change, but the comparison is still paid for.
                for (int l = 0; l < kLeaves; ++l)
                    sum += std::max(10.0f, leaves[(n * kLeaves + l) * 2 + axis]);
                innerSizes[n * 2 + axis] = sum;
            }
            for (int m = 0; m < kBranches; ++m)
            {
                float sum = 0;
                for (int n = 0; n < kBranches; ++n)
                    sum += innerSizes[(m * kBranches + n) * 2 + axis];
                middleSizes[m * 2 + axis] = sum;
            }
            // The running sum is both the next child's offset and, at the end, the root's size. On
            // axis 0 the five offsets are 0, 1900, 3800, 5700 and 7600, and the total is 9500.
            float sum = 0;
            for (int m = 0; m < kBranches; ++m)
            {
                placed[m] = sum;
                sum += middleSizes[m * 2 + axis];
            }
            rootSize[axis] = sum;
            for (int n = 0; n < inners; ++n)
            {
                float at = 0;
                for (int l = 0; l < kLeaves; ++l)
                {
                    // The root's children hold the first five slots, so leaf offsets start at slot
                    // 5. They restart from 0 in each inner group.
                    placed[kBranches + n * kLeaves + l] = at;
                    at += leaves[(n * kLeaves + l) * 2 + axis];
                }
            }
            benchmark::DoNotOptimize(placed.data());
        }
        benchmark::DoNotOptimize(rootSize);
    }
}
// Number of quads in both the rebuild pass and its baseline; the two times can be compared only
// while they share it.
constexpr int kGraphics = 1000;

std::vector<Ref<BenchGraphic>> MakeGraphics()
{
    EnsureRuntime();
    Ref<DivivUvozev::GameObject> root = UITesting::MakeRectGameObject("Canvas");
    root->AddComponent<DivivUvozev::Canvas>();
    std::vector<Ref<BenchGraphic>> graphics;
    for (int i = 0; i < kGraphics; ++i)
        graphics.push_back(UITesting::MakeRectGameObject("Graphic", root)->AddComponent<BenchGraphic>());
    // Works off what creating the objects queued, so the first timed pass holds only the work that
    // the benchmark itself marks.
    DivivUvozev::Canvas::ForceUpdateCanvases();
    return graphics;
}

// Times the path from a dirty mark to the renderers. Marking is done with the timer paused, and
// has to be repeated because a forced update leaves nothing dirty.
void BM_GraphicRebuildPass(benchmark::State& state)
{
    static std::vector<Ref<BenchGraphic>> graphics = MakeGraphics();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const Ref<BenchGraphic>& graphic : graphics)
            graphic->SetVerticesDirty();
        state.ResumeTiming();
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
}

void BM_SetVerticesAlone(benchmark::State& state)
{
    static std::vector<Ref<BenchGraphic>> graphics = MakeGraphics();
    std::vector<Ref<DivivUvozev::CanvasRenderer>> renderers;
    // Fetched ahead of the loop, so that looking a renderer up is not counted against SetVertices.
    for (const Ref<BenchGraphic>& graphic : graphics)
        renderers.push_back(graphic->canvasRenderer());
    // One quad of four vertices is shared by all the renderers, so no list is built or filled
    // while the time runs.
    Ref<DivivUvozev::UI::Graphic::VertexList> quad = MakeRef<DivivUvozev::UI::Graphic::VertexList>();
    for (int i = 0; i < 4; ++i)
        quad->Add(DivivUvozev::UIVertex::simpleVert);
    for (auto _ : state)
    {
        // Nothing needs preparing here; the pair matches the pause in the rebuild pass, so that
        // both results include its cost.
        state.PauseTiming();
        state.ResumeTiming();
        for (const Ref<DivivUvozev::CanvasRenderer>& renderer : renderers)
            renderer->SetVertices(quad);
    }
}

constexpr int kSlicedImages = 1000;
// Nine quads of four vertices: a sliced sprite is a 3 by 3 grid of corners, edges and centre.
constexpr int kSlicedVertices = 36;

std::vector<Ref<BenchImage>> MakeSlicedImages()
{
    EnsureRuntime();
    // Static so that it outlives the images. It is finished while the caller's static list is
    // still being initialised, and statics are destroyed in reverse order, so the images go first.
    static UITesting::TextureDeviceScope textures;
    Ref<DivivUvozev::Texture2D> texture = DivivUvozev::Texture2D::New(64, 64);
    DivivUvozev::Rect rect(0, 0, 64, 64);
    DivivUvozev::Vector2 pivot(0.5f, 0.5f);
    // A border of 8 on all sides cuts the 64 by 64 sprite into columns and rows of 8, 48 and 8,
    // which is what yields the nine parts.
    DivivUvozev::Vector4 border(8, 8, 8, 8);
    Ref<DivivUvozev::Sprite> sprite = DivivUvozev::Sprite::INTERNAL_CALL_Create(texture, rect, pivot, 100, 0,
                                                                               DivivUvozev::SpriteMeshType::FullRect, border);
    Ref<DivivUvozev::GameObject> root = UITesting::MakeRectGameObject("Canvas");
    root->AddComponent<DivivUvozev::Canvas>();
    std::vector<Ref<BenchImage>> images;
    for (int i = 0; i < kSlicedImages; ++i)
    {
        Ref<BenchImage> image = UITesting::MakeRectGameObject("Sliced", root)->AddComponent<BenchImage>();
        image->set_sprite(sprite);
        image->set_type(DivivUvozev::UI::Image::Type::Sliced);
        images.push_back(image);
    }
    DivivUvozev::Canvas::ForceUpdateCanvases();
    return images;
}

void BM_SlicedImageGeometry(benchmark::State& state)
{
    static std::vector<Ref<BenchImage>> images = MakeSlicedImages();
    Ref<DivivUvozev::UI::Graphic::VertexList> vbo = MakeRef<DivivUvozev::UI::Graphic::VertexList>();
    for (auto _ : state)
        for (const Ref<BenchImage>& image : images)
        {
            // One list serves all the images. Clearing keeps its capacity, so after the first fill
            // the time goes to writing vertices and not to growing the list.
            vbo->Clear();
            image->Fill(*vbo);
            benchmark::DoNotOptimize(vbo->Count());
        }
}

// The same 36 vertices per image written by a bare loop.
void BM_BareLoopOf36Vertices(benchmark::State& state)
{
    // The list is a script object: the runtime must be up when this runs alone.
    EnsureRuntime();
    Ref<DivivUvozev::UI::Graphic::VertexList> vbo = MakeRef<DivivUvozev::UI::Graphic::VertexList>();
    DivivUvozev::UIVertex vertex = DivivUvozev::UIVertex::simpleVert;
    for (auto _ : state)
        for (int image = 0; image < kSlicedImages; ++image)
        {
            vbo->Clear();
            for (int i = 0; i < kSlicedVertices; ++i)
            {
                // Position and texture coordinate depend on the loop counters, so the vertex has
                // to be written afresh each time as real geometry would be.
                vertex.position = DivivUvozev::Vector3(float(i), float(image), 0);
                vertex.uv0 = DivivUvozev::Vector2(float(i) * 0.1f, 0.5f);
                vbo->Add(vertex);
            }
            benchmark::DoNotOptimize(vbo->Count());
        }
}
// A 500-character text (no spaces or line breaks: 2000 vertices) on a canvas.
Ref<BenchText> MakeLongText()
{
    EnsureRuntime();
    // Both helpers are static because the caller keeps the text in a static of its own; being
    // finished earlier, they are destroyed after it.
    static UITesting::TextureDeviceScope textures;
    static UITesting::TextTestFont font;
    Ref<DivivUvozev::GameObject> root = UITesting::MakeRectGameObject("TextCanvas");
    root->AddComponent<DivivUvozev::Canvas>();
    Ref<DivivUvozev::GameObject> object = UITesting::MakeRectGameObject("Text", root);
    // A wide rectangle together with horizontal overflow keeps the text on one line, so that no
    // character is wrapped or dropped and 500 characters give 2000 vertices.
    As<RectTransform>(object->transform())->set_sizeDelta({4000, 100});
    Ref<BenchText> text = object->AddComponent<BenchText>();
    text->set_font(font.Script());
    text->set_horizontalOverflow(DivivUvozev::HorizontalWrapMode::Overflow);
    std::string letters;
    // Runs through the alphabet again and again: index 25 gives z and index 26 gives a.
    for (int i = 0; i < kTextCharacters; ++i)
        letters += char('a' + i % 26);
    text->set_text(System::String::New(letters));
    DivivUvozev::Canvas::ForceUpdateCanvases();
    return text;
}

// Filling the text's vertices with a new colour each time: the settings
// differ by the colour, so the generator lays the string out again.
void BM_TextFillColourChange(benchmark::State& state)
{
    static Ref<BenchText> text = MakeLongText();
    Ref<DivivUvozev::UI::Graphic::VertexList> vbo = MakeRef<DivivUvozev::UI::Graphic::VertexList>();
    bool flip = false;
    for (auto _ : state)
    {
        // Set on the field directly, so no dirty mark or canvas work is added to the time. The
        // colour alternates between blue and red, so two fills in a row never have equal settings.
        text->m_Color = flip ? DivivUvozev::Color(1, 0, 0, 1) : DivivUvozev::Color(0, 0, 1, 1);
        flip = !flip;
        vbo->Clear();
        text->Fill(*vbo);
        benchmark::DoNotOptimize(vbo->Count());
    }
    // Reported beside the time as a check that the fill produced the 2000 vertices that the memcpy
    // baseline assumes.
    state.counters["vertices"] = double(vbo->Count());
}

// Filling them again unchanged: the generator's cache answers and only the
// scaled copy is made. The list is emptied without clearing its slots, as
// the copy overwrites them.
void BM_TextFillCached(benchmark::State& state)
{
    static Ref<BenchText> text = MakeLongText();
    Ref<DivivUvozev::UI::Graphic::VertexList> vbo = MakeRef<DivivUvozev::UI::Graphic::VertexList>();
    for (auto _ : state)
    {
        // This reaches into the list's own size field. It suits a fill that writes complete
        // vertices, since the old ones stay in the storage until they are overwritten.
        vbo->_size = 0;
        text->Fill(*vbo);
        benchmark::DoNotOptimize(vbo->Count());
    }
    state.counters["vertices"] = double(vbo->Count());
}

// The baseline: the same 2000 vertices copied with memcpy.
void BM_MemcpyOfTextVertices(benchmark::State& state)
{
    // Plain vectors take the place of script lists, so this benchmark does not start the runtime.
    // The byte copy relies on UIVertex being plain data.
    std::vector<DivivUvozev::UIVertex> source(size_t(kTextCharacters) * 4, DivivUvozev::UIVertex::simpleVert);
    std::vector<DivivUvozev::UIVertex> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(DivivUvozev::UIVertex));
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the copied bytes as read, so the memcpy cannot be dropped as
        // having no effect.
        benchmark::ClobberMemory();
    }
}
} // namespace

// Benchmarks run in the order they are registered, so each measured path is followed by its
// baseline; the two text fills share the memcpy one. Keep a new pair together so that the report
// reads the same way.
BENCHMARK(BM_TextFillColourChange);
BENCHMARK(BM_TextFillCached);
BENCHMARK(BM_MemcpyOfTextVertices);
BENCHMARK(BM_SlicedImageGeometry);
BENCHMARK(BM_BareLoopOf36Vertices);
BENCHMARK(BM_RegistryGraphicPass);
BENCHMARK(BM_DirectVirtualCalls);
BENCHMARK(BM_IndexedSetAddContainsRemove);
BENCHMARK(BM_VectorAndMapInline);
BENCHMARK(BM_MarkAndRebuildNestedGroups);
BENCHMARK(BM_SameArithmeticOverAFlatArray);
BENCHMARK(BM_GraphicRebuildPass);
BENCHMARK(BM_SetVerticesAlone);
