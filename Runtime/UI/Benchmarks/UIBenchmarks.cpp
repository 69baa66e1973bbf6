// The UI's hot paths beside their natural baselines: a root size change over
// a rect tree against the same formulas in a bare loop, the draw order
// against a plain sort of its keys, and the batch rebuild against a bare
// transform-and-colour loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/UI/BatchVertices.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/UI/BatchedMesh.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/CanvasDrawOrder.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Testing/UITestObjects.h"
#include "Runtime/UI/UIClasses.h"

namespace
{
// The static's initialiser runs on the first call alone, so the object environment starts once,
// for whichever benchmark comes first. Benchmarks that work on plain arrays of elements do without
// it.
void EnsureEnvironment()
{
    static bool started = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        AddUIClassImplementations(startup.classes);
        startup.classes.push_back(MakeClassImplementation<Mesh>());
        for (const ClassImplementation& material : GetMaterialClassImplementations())
            startup.classes.push_back(material);
        StartObjectTestEnvironment(startup);
        return true;
    }();
    (void)started;
}

// 1 + 10 + 100 + 889 = 1000 nodes, every one stretched over its parent with
// a small inset, so that a root size change reaches all of them.
constexpr int kTreeNodes = 1000;

// One node of the tree as plain data. The parent index is lower than the node's own, or -1 for the
// root, so one pass from front to back meets each parent before its children.
struct FlatNode
{
    int parent;
    UI::RectLayout layout;
    Rectf rect;
    Vector3f localPosition;
};

// The same anchors and size delta that BuildRectTree sets on its real nodes; a change to one must
// be made in the other, or the two benchmarks no longer compute the same rectangles. A node in a
// parent 1000 wide is 998 wide.
UI::RectLayout StretchedLayout()
{
    UI::RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.sizeDelta = {-2, -2};
    return layout;
}

// Builds the real tree and its flat copy together, level by level, ten children to a node, so that
// both have the same nodes in the same order. The 100 nodes of the third level would get 1000
// children, but the count test in the inner loop stops at 889.
UI::RectTransform* BuildRectTree(std::vector<FlatNode>& flat)
{
    UI::RectTransform* root = MakeRectObject("Root");
    root->SetSizeDelta(Vector2f{1000, 1000});
    flat.push_back({-1, root->GetLayout(), Rectf(), Vector3f()});
    std::vector<std::pair<UI::RectTransform*, int>> level{{root, 0}};
    while (int(flat.size()) < kTreeNodes)
    {
        std::vector<std::pair<UI::RectTransform*, int>> next;
        for (auto [parent, parentIndex] : level)
            for (int c = 0; c < 10 && int(flat.size()) < kTreeNodes; ++c)
            {
                UI::RectTransform* child = MakeRectObject("Node", parent);
                child->SetAnchorMin(Vector2f{0, 0});
                child->SetAnchorMax(Vector2f{1, 1});
                child->SetSizeDelta(Vector2f{-2, -2});
                flat.push_back({parentIndex, StretchedLayout(), Rectf(), Vector3f()});
                next.push_back({child, int(flat.size()) - 1});
            }
        level = std::move(next);
    }
    return root;
}

void BM_RectTreeRootSizeChange(benchmark::State& state)
{
    EnsureEnvironment();
    std::vector<FlatNode> flat;
    UI::RectTransform* root = BuildRectTree(flat);
    // Starting at false gives 1200 by 900 first, after the 1000 by 1000 that BuildRectTree left,
    // so each iteration sets a size different from the one before.
    bool wide = false;
    for (auto _ : state)
    {
        wide = !wide;
        root->SetSizeDelta(wide ? Vector2f{1200, 900} : Vector2f{1000, 1000});
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
}

// The same rectangles and positions, parents before children, in one array.
void BM_RectTreeFormulasBareLoop(benchmark::State& state)
{
    EnsureEnvironment();
    std::vector<FlatNode> flat;
    BuildRectTree(flat);
    bool wide = false;
    int changed = 0;
    for (auto _ : state)
    {
        wide = !wide;
        flat[0].layout.sizeDelta = wide ? Vector2f{1200, 900} : Vector2f{1000, 1000};
        for (FlatNode& node : flat)
        {
            // The parent's rect was already brought up to date in this pass, because parents come
            // first in flat; the root is placed in an empty rect.
            const Rectf parent = node.parent < 0 ? Rectf() : flat[size_t(node.parent)].rect;
            const Rectf inParent = UI::RectInParent(parent, node.layout);
            const Vector2f p = UI::PivotPoint(inParent, node.layout.pivot);
            const Vector3f local(p.x, p.y, node.localPosition.z);
            if (local.x != node.localPosition.x || local.y != node.localPosition.y)
                node.localPosition = local;
            // The rect is kept relative to the node's pivot point: a left edge at 1 with the pivot
            // point at 500 is stored as -499.
            const Rectf rect{inParent.x - local.x, inParent.y - local.y, inParent.width, inParent.height};
            if (!(rect == node.rect))
            {
                node.rect = rect;
                ++changed;
            }
        }
        // The count of changed rects depends on the results of the nodes, so using it here keeps
        // the compiler from dropping the work.
        benchmark::DoNotOptimize(changed);
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
}

// Overlapping elements in four interleaved materials, placed on a grid so
// that each meets a few neighbours.
std::vector<UI::BatchElement> OverlappingElements(int count)
{
    std::vector<UI::BatchElement> elements(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        UI::BatchElement& e = elements[size_t(i)];
        e.material = 1 + i % 4;
        e.texture = 7;
        e.ownerIndex = i;
        e.vertexCount = 4;
        // Neither 37 nor 53 shares a factor with 1000, so positions repeat after exactly 1000
        // elements. Element 30 lies at 110, 590, and so does element 1030; at a count of 5000 each
        // rect occurs five times and the overlap is much denser.
        e.rect = {float((i * 37) % 1000), float((i * 53) % 1000), 60, 40};
    }
    return elements;
}

void BM_ComputeDrawOrder(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<UI::BatchElement> elements = OverlappingElements(count);
    std::vector<UI::BatchElement> ordered(elements.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(UI::ComputeDrawOrder(elements.data(), count, ordered.data()));
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SortDepthIndexKeys(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<UI::BatchElement> elements = OverlappingElements(count);
    std::vector<int> depths(elements.size());
    // The depths are computed before the loop, so the timing leaves out the work of finding them.
    UI::ComputeDrawDepths(elements.data(), count, depths.data());
    struct Key
    {
        int depth, index;
    };
    std::vector<Key> source(elements.size());
    for (int i = 0; i < count; ++i)
        source[size_t(i)] = {depths[size_t(i)], i};
    std::vector<Key> keys;
    for (auto _ : state)
    {
        // Sorting works in place, so each iteration starts from a fresh copy; without it,
        // iterations after the first would sort keys already in order. The copy is timed too, but
        // reuses the vector's storage once that has grown.
        keys = source;
        // std::sort is not stable, so the index breaks ties and elements of equal depth keep their
        // original order.
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b) { return a.depth != b.depth ? a.depth < b.depth : a.index < b.index; });
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// 2000 quads on a grid in three interleaved materials, each with its own
// matrix and tint.
struct QuadScene
{
    // The elements point into this vector. Moving the scene keeps them valid, but a copy's
    // elements would still point into the original's vertices.
    std::vector<UI::UIVertex> vertices;
    std::vector<UI::BatchElement> elements;
};

QuadScene MakeQuadScene(int quads)
{
    QuadScene scene;
    // Sized in full before any element takes a pointer, since a later growth would move the
    // vertices away from under the elements.
    scene.vertices.resize(size_t(quads) * 4);
    scene.elements.resize(size_t(quads));
    for (int i = 0; i < quads; ++i)
    {
        // Fifty quads to a row at a step of 12, with quads 10 wide, leaves gaps of 2, so none
        // overlap. Quad 123 stands at 276, 24.
        const float x = float(i % 50) * 12, y = float(i / 50) * 12;
        UI::UIVertex* v = &scene.vertices[size_t(i) * 4];
        const float corners[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        for (int c = 0; c < 4; ++c)
        {
            v[c].position = Vector3f(corners[c][0], corners[c][1], 0);
            v[c].normal = Vector3f(0, 0, -1);
            v[c].color = {200, 180, 160, 255};
            v[c].tangent = {1, 0, 0, -1};
        }
        UI::BatchElement& e = scene.elements[size_t(i)];
        e.material = 1 + i % 3;
        e.texture = 9;
        e.ownerIndex = i;
        e.matrix.SetTranslate(Vector3f(x, y, 0));
        // Must be the area the matrix puts the vertices in: corners from 0 to 10, moved by x and
        // y.
        e.rect = {x, y, 10, 10};
        e.color = {0.9f, 0.8f, 1, 1};
        e.groupAlpha = 0.75f;
        e.vertices = v;
        e.vertexCount = 4;
    }
    return scene;
}

// These quads have 8000 vertices, so they fit in one mesh of fewer than 65536 and can be reached
// by 16-bit indices.
constexpr int kBatchQuads = 2000;

// Draw order, runs, meshes by the vertex limit, vertices and indices: every
// step of a rebuild that does not touch a mesh object.
void BM_BuildBatchData(benchmark::State& state)
{
    const QuadScene scene = MakeQuadScene(kBatchQuads);
    std::vector<UI::BatchElement> ordered(scene.elements.size());
    std::vector<UI::UIVertex> out(scene.vertices.size());
    std::vector<uint16_t> indices(size_t(kBatchQuads) * 6);
    // One place per element, as many as are needed if no two elements share a run; the number of
    // runs is not known before the loop.
    std::vector<MinMaxAABB> runBounds(scene.elements.size());
    std::vector<int> indexCounts(scene.elements.size());
    for (auto _ : state)
    {
        const int n = UI::ComputeDrawOrder(scene.elements.data(), kBatchQuads, ordered.data());
        DynamicArray<UI::DrawRun> runs;
        UI::BuildRuns(ordered.data(), n, runs);
        for (const UI::MeshRunRange& mesh : UI::PackRunsIntoMeshes(runs.data(), int(runs.size())))
        {
            MinMaxAABB bounds;
            const UI::DrawRun* first = runs.data() + mesh.firstRun;
            // Each mesh writes from the start of the same buffers, which are large enough for the
            // whole scene.
            UI::WriteBatchVertices(first, mesh.runCount, UI::CanvasColorForAlpha(1), false, out.data(), bounds,
                                   runBounds.data());
            UI::WriteBatchIndices(first, mesh.runCount, indices.data(), indexCounts.data());
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatchQuads);
}

// The whole rebuild: the steps above plus destroying and making the mesh
// and filling it.
void BM_BuildBatches(benchmark::State& state)
{
    EnsureEnvironment();
    const QuadScene scene = MakeQuadScene(kBatchQuads);
    // Kept across iterations, so from the second one on the rebuild works on an entry that already
    // has its mesh and the draw order memo of the rebuild before. BM_BuildBatchData has no such
    // memo to start from.
    UI::BatchMeshMap entries;
    for (auto _ : state)
    {
        UI::BuildBatches(scene.elements.data(), kBatchQuads, 1, entries);
        benchmark::DoNotOptimize(entries[0].mesh);
    }
    state.SetItemsProcessed(state.iterations() * kBatchQuads);
}

// Only the vertex and index writing of that rebuild, over runs built once.
void BM_WriteBatchVerticesAndIndices(benchmark::State& state)
{
    const QuadScene scene = MakeQuadScene(kBatchQuads);
    std::vector<UI::BatchElement> ordered(scene.elements.size());
    const int n = UI::ComputeDrawOrder(scene.elements.data(), kBatchQuads, ordered.data());
    DynamicArray<UI::DrawRun> runs;
    UI::BuildRuns(ordered.data(), n, runs);
    std::vector<UI::UIVertex> out(scene.vertices.size());
    std::vector<uint16_t> indices(size_t(kBatchQuads) * 6);
    std::vector<MinMaxAABB> runBounds(runs.size());
    std::vector<int> indexCounts(runs.size());
    for (auto _ : state)
    {
        MinMaxAABB bounds;
        // The runs are written as one mesh, without PackRunsIntoMeshes, which holds only while the
        // scene stays below 65536 vertices.
        UI::WriteBatchVertices(runs.data(), int(runs.size()), UI::CanvasColorForAlpha(1), false, out.data(), bounds,
                               runBounds.data());
        UI::WriteBatchIndices(runs.data(), int(runs.size()), indices.data(), indexCounts.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatchQuads);
}

// The same vertices through their matrices and tints into a buffer.
void BM_TransformAndColourBareLoop(benchmark::State& state)
{
    const QuadScene scene = MakeQuadScene(kBatchQuads);
    std::vector<UI::UIVertex> out(scene.vertices.size());
    for (auto _ : state)
    {
        UI::UIVertex* o = out.data();
        for (const UI::BatchElement& e : scene.elements)
            for (int v = 0; v < e.vertexCount; ++v, ++o)
            {
                const UI::UIVertex& in = e.vertices[v];
                *o = in;
                o->position = e.matrix.MultiplyPoint3(in.position);
                const float a = e.color.a * e.groupAlpha;
                // Adding 0.5 before the cast, which cuts off the fraction, rounds to the nearest
                // value: green 180 times 0.8 gives 144, and alpha 255 times 0.75 gives 191.25,
                // stored as 191. The products stay in range because no factor exceeds 1.
                o->color = {uint8_t(in.color.r * e.color.r + 0.5f), uint8_t(in.color.g * e.color.g + 0.5f),
                            uint8_t(in.color.b * e.color.b + 0.5f), uint8_t(in.color.a * a + 0.5f)};
            }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatchQuads);
}
// An overlay canvas of 500 quads, prepared once.
constexpr int kCanvasImages = 500;

const char* const kBenchUIShader =
    "Shader \"Bench/UI\" { SubShader { Pass { ZTest [ruvov_GUIZTestMode] ZWrite Off Cull Off "
    "Blend SrcAlpha OneMinusSrcAlpha Program \"vp\" { SubProgram \"gles \" { \"!!GLES uv\" } } "
    "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }";

// A device that records nothing and compiles every program text.
ShaderTestDevice& GetBenchDevice()
{
    static ShaderTestDevice* device = [] {
        ZudadoDor::StartUp();
        GetGraphicsCaps().hasFixedFunction = false;
        auto* made = new ShaderTestDevice();
        // Recording would otherwise add its own cost and memory to each timed draw.
        made->log.enabled = false;
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        GetScreenManager().SetScreenSize(1024, 768);
        return made;
    }();
    return *device;
}

Ruvov::Material* GetBenchMaterial()
{
    static Ruvov::Material* material = [] {
        // Called for its effect: the shader system and the device have to be up before the shader
        // text is compiled.
        GetBenchDevice();
        Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptText(EngineString(kBenchUIShader), false);
        return Ruvov::Material::CreateWithShader(shader, 0);
    }();
    return material;
}

struct ImageCanvas
{
    UI::Canvas* canvas = nullptr;
    std::vector<UI::CanvasRenderer*> images;
};

// The scene is built once and shared by the canvas benchmarks. BM_CanvasOneColourChange leaves its
// last colour on one image, but prepares after each change, so the canvas is up to date again for
// the next benchmark.
ImageCanvas& GetImageCanvas()
{
    static ImageCanvas scene = [] {
        EnsureEnvironment();
        ImageCanvas made;
        UI::RectTransform* root = MakeRectObject("Canvas");
        made.canvas = static_cast<UI::Canvas*>(Object::Produce(UI::Canvas::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        made.canvas->Reset();
        made.canvas->SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
        // The canvas must be on its object before it awakes, because it finds its transform
        // through the object.
        root->GetGameObjectPtr()->AttachComponent(*made.canvas);
        made.canvas->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        Ruvov::Material* material = GetBenchMaterial();
        UI::UIVertex quad[4] = {};
        for (int i = 0; i < 4; ++i)
            quad[i].color = ColorRGBA32(255, 255, 255, 255);
        for (int i = 0; i < kCanvasImages; ++i)
        {
            auto* image = static_cast<UI::CanvasRenderer*>(
                Object::Produce(UI::CanvasRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            image->Reset();
            MakeRectObject("Image", root)->GetGameObjectPtr()->AttachComponent(*image);
            // v >> 1 gives 0, 0, 1, 1 and the test gives 0, 1, 1, 0, so the corners run around a
            // unit square: image 3 has (3,0), (3,1), (4,1), (4,0). Neighbours share an edge and do
            // not overlap.
            for (int v = 0; v < 4; ++v)
                quad[v].position = Vector3f(float(i + (v >> 1)), float(v == 1 || v == 2), 0);
            image->SetVertices(quad, 4);
            image->SetMaterial(material, nullptr);
            made.images.push_back(image);
        }
        // The first build is done here, outside the timed loops, so the steady benchmarks do not
        // pay for it.
        made.canvas->PrepareForRendering();
        return made;
    }();
    return scene;
}

// A frame in which nothing changed: the dirty set is empty and no mesh is rebuilt.
void BM_CanvasSteadyPrepare(benchmark::State& state)
{
    ImageCanvas& scene = GetImageCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.canvas->PrepareForRendering());
}

// A steady overlay frame: prepare (nothing changed) and draw every sub-mesh.
void BM_CanvasSteadyOverlayFrame(benchmark::State& state)
{
    ImageCanvas& scene = GetImageCanvas();
    for (auto _ : state)
        scene.canvas->RenderOverlay();
}

// The baseline: the same prebuilt meshes drawn straight: pass, then sub-mesh.
void BM_DrawPrebuiltCanvasMeshes(benchmark::State& state)
{
    ImageCanvas& scene = GetImageCanvas();
    Ruvov::Material* material = GetBenchMaterial();
    for (auto _ : state)
        for (const auto& [index, entry] : scene.canvas->GetBatchMeshes())
            for (int i = 0; i < int(entry.materials.size()); ++i)
            {
                // The pass comes first because its channel assignments decide which vertex buffer
                // is asked of the mesh. It is set again for each sub-mesh, though the images share
                // one material.
                const ChannelAssigns* channels = material->SetPass(0);
                const SubMesh& range = entry.mesh->GetSubMesh(i);
                entry.mesh->GetSharedVBO(channels->GetSourceMap())
                    ->DrawSubMesh(*channels, range.firstByte, range.indexCount, range.topology, range.firstVertex,
                                  range.vertexCount);
            }
}

// One image changes colour: its element is synced and the meshes rebuilt.
void BM_CanvasOneColourChange(benchmark::State& state)
{
    ImageCanvas& scene = GetImageCanvas();
    float shade = 0;
    for (auto _ : state)
    {
        // Climbs by 0.01 and starts again at 0 once past 0.5, so the colour differs from the one
        // before in every iteration.
        shade = shade > 0.5f ? 0.0f : shade + 0.01f;
        scene.images[kCanvasImages / 2]->SetColor(ColorRGBAf{shade, 1, 1, 1});
        benchmark::DoNotOptimize(scene.canvas->PrepareForRendering());
    }
}

// The baseline: copying the canvas's vertex bytes once.
void BM_CanvasVertexBytesMemcpy(benchmark::State& state)
{
    // 2000 vertices, four for each image of the canvas. Their contents do not matter to the copy.
    std::vector<UI::UIVertex> from(kCanvasImages * 4), to(kCanvasImages * 4);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), sizeof(UI::UIVertex) * from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
} // namespace

BENCHMARK(BM_CanvasSteadyPrepare);
BENCHMARK(BM_CanvasSteadyOverlayFrame);
BENCHMARK(BM_DrawPrebuiltCanvasMeshes);
BENCHMARK(BM_CanvasOneColourChange);
BENCHMARK(BM_CanvasVertexBytesMemcpy);
BENCHMARK(BM_BuildBatches);
BENCHMARK(BM_BuildBatchData);
BENCHMARK(BM_WriteBatchVerticesAndIndices);
BENCHMARK(BM_TransformAndColourBareLoop);
BENCHMARK(BM_RectTreeRootSizeChange);
BENCHMARK(BM_RectTreeFormulasBareLoop);
// Both get the same counts, so that each ordering time stands beside a sort of equally many keys.
BENCHMARK(BM_ComputeDrawOrder)->Arg(1000)->Arg(5000);
BENCHMARK(BM_SortDepthIndexKeys)->Arg(1000)->Arg(5000);
