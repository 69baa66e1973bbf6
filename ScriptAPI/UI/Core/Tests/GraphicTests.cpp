// Graphics: change-detecting setters, the vertex and material hand-off in the
// render stage, the per-canvas registry, raycast filters and cross-fades.
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/GraphicRegistry.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"

namespace UITesting
{
using DivivUvozev::Color;
using DivivUvozev::UI::GraphicRegistry;

class GraphicTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        root = NewRectObject("Canvas");
        canvas = root->AddComponent<DivivUvozev::Canvas>();
        Ref<DivivUvozev::GameObject> object = NewRectObject("Graphic", root);
        As<DivivUvozev::RectTransform>(object->transform())->set_sizeDelta({100, 50});
        graphic = object->AddComponent<TestGraphic>();
        recorder = object->AddComponent<GraphicRecorder>();
        Update();
        recorder->vertexLists.clear();
        recorder->materials = 0;
    }
    void Update() { DivivUvozev::Canvas::ForceUpdateCanvases(); }

    Ref<DivivUvozev::GameObject> root;
    Ref<DivivUvozev::Canvas> canvas;
    Ref<TestGraphic> graphic;
    Ref<GraphicRecorder> recorder;
};

TEST_F(GraphicTest, ColorChangesQueueOneVertexRebuildWithTheDefaultQuad)
{
    graphic->set_color(Color::white());
    Update();
    EXPECT_TRUE(recorder->vertexLists.empty());

    graphic->set_color({1, 1, 1, 0.5f});
    graphic->set_color({1, 1, 1, 0.25f});
    Update();
    ASSERT_EQ(recorder->vertexLists.size(), 1u);
    EXPECT_EQ(recorder->materials, 0);
    const std::vector<DivivUvozev::UIVertex>& quad = recorder->vertexLists[0];
    ASSERT_EQ(quad.size(), 4u);
    // Bottom-left, top-left, top-right, bottom-right around the centred pivot.
    const float expected[4][4] = {{-50, -25, 0, 0}, {-50, 25, 0, 1}, {50, 25, 1, 1}, {50, -25, 1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad[i].position.x, expected[i][0]) << i;
        EXPECT_EQ(quad[i].position.y, expected[i][1]) << i;
        EXPECT_EQ(quad[i].uv0.x, expected[i][2]) << i;
        EXPECT_EQ(quad[i].uv0.y, expected[i][3]) << i;
        EXPECT_EQ(quad[i].color.a, 63) << i;
    }
}

TEST_F(GraphicTest, ANegativeRectHandsOverNoVerticesAndModifiersStillRun)
{
    As<DivivUvozev::RectTransform>(graphic->transform())->set_sizeDelta({-10, 50});
    Update();
    ASSERT_FALSE(recorder->vertexLists.empty());
    EXPECT_TRUE(recorder->vertexLists.back().empty());
}

TEST_F(GraphicTest, OnlyADirtyMaterialIsSentAgain)
{
    graphic->SetMaterialDirty();
    Update();
    EXPECT_EQ(recorder->materials, 1);
    EXPECT_TRUE(recorder->vertexLists.empty());
    graphic->set_material(nullptr);  // already none
    Update();
    EXPECT_EQ(recorder->materials, 1);
}

TEST_F(GraphicTest, OtherStagesLeaveTheDirtyMarks)
{
    graphic->SetVerticesDirty();
    for (auto stage : {DivivUvozev::UI::CanvasUpdate::Prelayout, DivivUvozev::UI::CanvasUpdate::Layout,
                       DivivUvozev::UI::CanvasUpdate::PostLayout, DivivUvozev::UI::CanvasUpdate::LatePreRender})
        graphic->Rebuild(stage);
    EXPECT_TRUE(recorder->vertexLists.empty());
    graphic->Rebuild(DivivUvozev::UI::CanvasUpdate::PreRender);
    EXPECT_EQ(recorder->vertexLists.size(), 1u);
    Update();
}

TEST_F(GraphicTest, TheRegistryKeepsEachCanvasSetAndIgnoresNone)
{
    GraphicRegistry::GraphicSet& graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    ASSERT_EQ(graphics.Count(), 1);
    EXPECT_EQ(graphics[0].Get(), graphic.Get());
    GraphicRegistry::RegisterGraphicForCanvas(canvas, graphic);
    EXPECT_EQ(graphics.Count(), 1);
    graphic->set_enabled(false);
    EXPECT_EQ(&GraphicRegistry::GetGraphicsForCanvas(canvas), &graphics);
    EXPECT_EQ(graphics.Count(), 0);
    GraphicRegistry::RegisterGraphicForCanvas(nullptr, graphic);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(nullptr).Count(), 0);
}

// A statics reset empties every canvas's set and moves the version, so a
// stamp taken before it never matches what is registered after.
TEST_F(GraphicTest, AStaticsResetEmptiesTheRegistryAndMovesItsVersion)
{
    const uint32_t before = GraphicRegistry::version();
    DivivUvozev::UI::ResetUICoreStatics();
    EXPECT_NE(GraphicRegistry::version(), before);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas).Count(), 0);
    GraphicRegistry::RegisterGraphicForCanvas(canvas, graphic);
    ASSERT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas).Count(), 1);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(canvas)[0].Get(), graphic.Get());
}

TEST_F(GraphicTest, RaycastsAskTheFiltersUpToTheRoot)
{
    Ref<DivivUvozev::CanvasGroup> outer = root->AddComponent<DivivUvozev::CanvasGroup>();
    EXPECT_TRUE(graphic->Raycast({0, 0}, nullptr));
    ScriptingObjectToChecked<::UI::CanvasGroup>(outer.Get()).SetBlocksRaycasts(false);
    EXPECT_FALSE(graphic->Raycast({0, 0}, nullptr));
    // A group that ignores its parents keeps the groups above from being asked.
    Ref<DivivUvozev::CanvasGroup> inner = graphic->gameObject()->AddComponent<DivivUvozev::CanvasGroup>();
    ScriptingObjectToChecked<::UI::CanvasGroup>(inner.Get()).SetIgnoreParentGroups(true);
    EXPECT_TRUE(graphic->Raycast({0, 0}, nullptr));
}

TEST_F(GraphicTest, CrossFadesChangeOnlyTheRenderersColour)
{
    Ref<DivivUvozev::CanvasRenderer> renderer = graphic->canvasRenderer();
    graphic->CrossFadeColor({0, 0, 0, 1}, 1, true, false);
    RunFrame();
    Color fading = renderer->GetColor();
    EXPECT_LT(fading.r, 1.0f);
    EXPECT_EQ(fading.a, 1.0f);
    EXPECT_EQ(graphic->color().r, 1.0f);

    // On an inactive object the end colour is set at once; alpha alone moves.
    graphic->gameObject()->SetActive(false);
    Color before = renderer->GetColor();
    graphic->CrossFadeAlpha(0.5f, 1, true);
    Color faded = renderer->GetColor();
    EXPECT_EQ(faded.a, 0.5f);
    EXPECT_EQ(faded.r, before.r);
    EXPECT_EQ(faded.g, before.g);
    EXPECT_TRUE(recorder->vertexLists.empty());
}
// Once its object is destroyed a graphic is held by nothing but the test:
// not by itself through its cross-fade runner, asleep, awake or after a fade.
TEST_F(GraphicTest, ADestroyedGraphicIsNotKeptAliveByItsOwnFadeRunner)
{
    struct Case { const char* name; bool active; bool fade; };
    for (const Case& c : {Case{"asleep", false, false}, Case{"awake", true, false}, Case{"faded", true, true}})
    {
        Ref<DivivUvozev::GameObject> object = NewRectObject(c.name, root);
        object->SetActive(c.active);
        Ref<TestGraphic> made = object->AddComponent<TestGraphic>();
        if (c.fade)
        {
            made->CrossFadeColor({0, 0, 0, 1}, 1, true, false);
            RunFrame();
        }
        DivivUvozev::Object::DestroyImmediate(object);
        Update();
        EXPECT_EQ(made->GetRefCount(), 1) << c.name;
    }
}

TEST_F(GraphicTest, DimensionChangesInsideTheLayoutPassMarkOnlyTheVertices)
{
    Ref<TestGroup> group = root->AddComponent<TestGroup>();
    group->label = "G";
    Update();
    recorder->vertexLists.clear();
    LayoutLog::text.clear();
    graphic->OnRectTransformDimensionsChange();
    Update();
    EXPECT_EQ(LayoutLog::text, "calcH:G setH:G calcV:G setV:G ");
    EXPECT_EQ(recorder->vertexLists.size(), 1u);

    Ref<QueuedElement> element = NewGameObject("Element")->AddComponent<QueuedElement>();
    Ref<TestGraphic> target = graphic;
    element->onRebuild = [target](QueuedElement&, DivivUvozev::UI::CanvasUpdate stage) {
        if (stage == DivivUvozev::UI::CanvasUpdate::Layout)
            target->OnRectTransformDimensionsChange();
    };
    DivivUvozev::UI::CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(element.Get());
    LayoutLog::text.clear();
    Update();
    EXPECT_EQ(LayoutLog::text, "");
    EXPECT_EQ(recorder->vertexLists.size(), 2u);
}

TEST_F(GraphicTest, DirtyCallbacksRunOnlyForActiveGraphics)
{
    Ref<DirtyCounter> counter = MakeRef<DirtyCounter>();
    Ref<DivivUvozev::Events::RuvovAction> action = DivivUvozev::Events::RuvovAction::New<&DirtyCounter::Count>(counter);
    DirtyCounter::calls = 0;
    graphic->RegisterDirtyVerticesCallback(action);
    graphic->RegisterDirtyMaterialCallback(action);
    graphic->SetAllDirty();
    EXPECT_EQ(DirtyCounter::calls, 2);
    graphic->UnregisterDirtyMaterialCallback(action);
    graphic->SetMaterialDirty();
    EXPECT_EQ(DirtyCounter::calls, 2);
    graphic->set_enabled(false);
    graphic->SetVerticesDirty();
    EXPECT_EQ(DirtyCounter::calls, 2);
    Update();
}
} // namespace UITesting
