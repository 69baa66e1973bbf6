// The UI wrappers over their natives: rect transform geometry, the canvas
// renderer's vertex limits, the canvas group's raycast filter, the canvas's
// root values and willRenderCanvases, and the registered calls' self-test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Testing/UITestObjects.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "ScriptAPI/UI/CanvasRenderer.h"
#include "ScriptAPI/UI/RectTransformUtility.h"
#include "ScriptAPI/UI/TrackedReference.h"
#include "ScriptAPI/UI/UIInternalCalls.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace
{
namespace S = DivivUvozev;
using VertexList = System::Collections::Generic::List<S::UIVertex>;

// Handlers of willRenderCanvases: each run appends its name.
class UIRenderListener : public System::Object
{
public:
    // Shared by all listeners and kept between tests, so SetUp clears it, and a test that checks
    // twice clears it in between.
    static inline std::vector<std::string> runs;
    void First() { runs.push_back("first"); }
    void Second() { runs.push_back("second"); }
    void Throws()
    {
        // Recorded before raising, so the test can tell that the handler was entered.
        runs.push_back("throws");
        ScriptRuntime::Raise<System::InvalidOperationException>("layout failed");
    }
    // Describes the class to the script runtime, under which name and with which methods, so that
    // delegates can be made on its handlers.
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UIRenderListener>& b)
    {
        b.Name("UIBindingsTests", "UIRenderListener")
            .Method<&UIRenderListener::First>("First")
            .Method<&UIRenderListener::Second>("Second")
            .Method<&UIRenderListener::Throws>("Throws");
    }
};

// Brings up the scripting runtime once per process; later calls find the static set and do
// nothing. The native calls must be hooked up before the runtime initializes, and classes are
// registered only afterwards.
void StartUIScripting()
{
    static bool started = [] {
        InstallUIBindings();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        S::RegisterRenderingClasses();
        S::RegisterUIClasses();
        // The image carries the same name as the second assembly that SetUp gives to the manager.
        ScriptRuntime::RegisterClass<UIRenderListener>(ScriptRuntime::CreateImage("UIBindingsTests.dll"));
        return true;
    }();
    (void)started;
}

// Returns only the class name of the script exception, or an empty string if the call raised
// nothing. Use it where the message does not matter.
template <class F> std::string RaisedBy(F&& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const Ref<System::Exception>& exception = e.GetException();
        return exception->GetClass()->FullName();
    }
    return {};
}

class UIBindingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartUIScripting();
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "UIBindingsTests.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Console = std::make_unique<LogCapture>();
        // The list is static, so runs recorded by an earlier test would otherwise still be in it.
        UIRenderListener::runs.clear();
    }
    void TearDown() override
    {
        // These events are static as well. Handlers left on them would run in the next test.
        S::Canvas::willRenderCanvases = {};
        S::RectTransform::reapplyDrivenProperties = {};
        // Only the roots are listed, since destroying a root's game object takes its children
        // along.
        for (Transform* root : m_Roots)
            DestroyObjectHighLevel(root->GetGameObjectPtr());
        m_Console.reset();
    }

    // Makes a rectangle and, if it has no parent, leaves its destruction to TearDown. A test that
    // destroys its object itself must call MakeRectObject directly, or the object would be
    // destroyed twice.
    UI::RectTransform* Root(const char* name, UI::RectTransform* parent = nullptr)
    {
        UI::RectTransform* rect = MakeRectObject(name, parent);
        if (parent == nullptr)
            m_Roots.push_back(rect);
        return rect;
    }
    template <class T> static Ref<T> Wrap(Object* object) { return ScriptingWrapperFor<T>(object); }

    std::unique_ptr<LogCapture> m_Console;
    std::vector<Transform*> m_Roots;
};

TEST_F(UIBindingsTest, EveryUICallResolvesWithItsSignature)
{
    // The check returns the calls that failed to resolve, so a failure prints their names.
    EXPECT_EQ(S::CheckUIInternalCalls(), std::vector<std::string>{});
}

TEST_F(UIBindingsTest, LocalCornersRunCounterClockwiseFromTheBottomLeftAndShortArraysAreRefused)
{
    UI::RectTransform* engine = Root("Rect");
    // Pivoted at its centre, a 100 by 50 rectangle reaches 50 to either side and 25 up and down.
    engine->SetSizeDelta(Vector2f{100, 50});
    Ref<S::RectTransform> rect = Wrap<S::RectTransform>(engine);
    auto six = System::ArrayOf<S::Vector3>::New(6);
    // A marker behind the four corners, to show that a longer array is accepted and its tail left
    // as it was.
    six[5] = S::Vector3{7, 7, 7};
    rect->GetLocalCorners(six);
    // The order is bottom left, top left, top right, bottom right.
    const S::Vector3 expected[] = {{-50, -25, 0}, {-50, 25, 0}, {50, 25, 0}, {50, -25, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(six[i].x, expected[i].x) << i;
        EXPECT_EQ(six[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(six[5].x, 7); // past the fourth: left alone

    // One element too few: the call must refuse before writing, so the 9 in the first element
    // survives. The null array below takes the same path and logs instead of raising.
    auto three = System::ArrayOf<S::Vector3>::New(3);
    three[0] = S::Vector3{9, 9, 9};
    rect->GetWorldCorners(three);
    rect->GetLocalCorners(nullptr);
    EXPECT_EQ(three[0].x, 9);
    const std::string text = m_Console->Text();
    EXPECT_NE(text.find("Calling GetWorldCorners with an array that is null or has less than 4 elements."), std::string::npos);
    EXPECT_NE(text.find("Calling GetLocalCorners with an array that is null or has less than 4 elements."), std::string::npos);
}

// One edge with the anchor and position expected for an inset of 10 and a size of 100. With the
// pivot in the middle, the left edge gives 10 + 100 * 0.5 = 60, and the right edge, measured
// backwards from anchor 1, gives -60. Bottom and top repeat this on the other axis.
struct UIInsetCase
{
    const char* name;
    S::RectTransform::Edge edge;
    float anchor, position; // on the edge's axis
    int axis;
};

const UIInsetCase kInsetCases[] = {
    {"left", S::RectTransform::Edge::Left, 0, 60, 0},
    {"right", S::RectTransform::Edge::Right, 1, -60, 0},
    {"bottom", S::RectTransform::Edge::Bottom, 0, 60, 1},
    {"top", S::RectTransform::Edge::Top, 1, -60, 1},
};

class UIInsetCases : public UIBindingsTest, public ::testing::WithParamInterface<UIInsetCase> {};

TEST_P(UIInsetCases, InsetAndSizeFromAnEdgeTouchOnlyThatAxis)
{
    const UIInsetCase& c = GetParam();
    UI::RectTransform* engine = Root("Inset");
    // The starting anchors of 0.3 and position of 5 differ from the expected results in the table,
    // so both a missing write and a write to the wrong axis show up.
    engine->SetAnchorMin(Vector2f{0.3f, 0.3f});
    engine->SetAnchorMax(Vector2f{0.3f, 0.3f});
    engine->SetAnchoredPosition(Vector2f{5, 5});
    Ref<S::RectTransform> rect = Wrap<S::RectTransform>(engine);
    rect->SetInsetAndSizeFromParentEdge(c.edge, 10, 100);
    // The axis is 0 or 1, so this picks the one that must not change.
    const int other = 1 - c.axis;
    EXPECT_FLOAT_EQ(rect->anchorMin()[c.axis], c.anchor);
    EXPECT_FLOAT_EQ(rect->anchorMax()[c.axis], c.anchor);
    EXPECT_FLOAT_EQ(rect->sizeDelta()[c.axis], 100);
    EXPECT_FLOAT_EQ(rect->anchoredPosition()[c.axis], c.position);
    EXPECT_FLOAT_EQ(rect->anchorMin()[other], 0.3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition()[other], 5);
}

INSTANTIATE_TEST_SUITE_P(Table, UIInsetCases, ::testing::ValuesIn(kInsetCases),
                         [](const ::testing::TestParamInfo<UIInsetCase>& info) { return info.param.name; });

TEST_F(UIBindingsTest, SizeWithCurrentAnchorsSubtractsTheAnchoredShareOfTheParent)
{
    UI::RectTransform* parent = Root("Parent");
    parent->SetSizeDelta(Vector2f{400, 100});
    UI::RectTransform* child = Root("Child", parent);
    // The anchors span 0.75 - 0.25 = 0.5 of the parent's 400, which is already 200. Asking for a
    // width of 200 therefore leaves a size delta of 0.
    child->SetAnchorMin(Vector2f{0.25f, 0});
    child->SetAnchorMax(Vector2f{0.75f, 0});
    Wrap<S::RectTransform>(child)->SetSizeWithCurrentAnchors(S::RectTransform::Axis::Horizontal, 200);
    EXPECT_FLOAT_EQ(child->GetSizeDelta().x, 0);
    // With no parent the anchors contribute nothing, so the whole 200 goes into the size delta.
    UI::RectTransform* alone = Root("Alone");
    Wrap<S::RectTransform>(alone)->SetSizeWithCurrentAnchors(S::RectTransform::Axis::Horizontal, 200);
    EXPECT_FLOAT_EQ(alone->GetSizeDelta().x, 200);

    Ref<S::RectTransform> rect = Wrap<S::RectTransform>(alone);
    // The three components are split: x and y become the anchored position, z goes to the local
    // position.
    rect->set_anchoredPosition3D(S::Vector3{1, 2, 3});
    EXPECT_EQ(alone->GetAnchoredPosition(), Vector2f(1, 2));
    EXPECT_FLOAT_EQ(alone->GetLocalPosition().z, 3);
}

TEST_F(UIBindingsTest, ADestroyedRectTransformRaisesTheNullReferenceError)
{
    // Made without Root, because the test destroys the object itself.
    UI::RectTransform* engine = MakeRectObject("Gone");
    Ref<S::RectTransform> rect = Wrap<S::RectTransform>(engine);
    DestroyObjectHighLevel(engine->GetGameObjectPtr());
    // The wrapper outlives its engine object. Getter and setter must both notice that and raise
    // rather than reach into the destroyed rectangle.
    EXPECT_EQ(RaisedBy([&] { rect->sizeDelta(); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { rect->set_pivot(S::Vector2{0, 0}); }), "System.NullReferenceException");
}

// Builds a list of the given length from copies of the default vertex; only the count matters to
// the tests.
Ref<VertexList> VerticesOf(int count)
{
    Ref<VertexList> list = MakeRef<VertexList>();
    for (int i = 0; i < count; ++i)
        list->Add(S::UIVertex::simpleVert);
    return list;
}

TEST_F(UIBindingsTest, VertexListsUpTo65535PassAndLongerOnesWarnAndEmptyTheList)
{
    UI::CanvasRenderer* engine = AddUIComponent<UI::CanvasRenderer>(*Root("Renderer"));
    Ref<S::CanvasRenderer> renderer = Wrap<S::CanvasRenderer>(engine);
    // 65535 is the largest count accepted, and it must pass without a message. One more, below, is
    // the first to be refused.
    renderer->SetVertices(VerticesOf(65535));
    EXPECT_EQ(engine->GetVertexCount(), 65535);
    EXPECT_TRUE(m_Console->Empty());

    Ref<VertexList> tooMany = VerticesOf(65536);
    renderer->SetVertices(tooMany);
    // The renderer held 65535 vertices a moment ago, so zero shows that the refused list cleared
    // them instead of leaving the old ones to be drawn.
    EXPECT_EQ(engine->GetVertexCount(), 0);
    EXPECT_EQ(tooMany->Count(), 0);
    EXPECT_NE(m_Console->Text().find("Number of vertices set exceeds 65535, rendering of this element will be skipped"),
              std::string::npos)
        << m_Console->Text();
    // A null list raises, unlike a null array, which the table below expects to store nothing
    // quietly.
    EXPECT_EQ(RaisedBy([&] { renderer->SetVertices(Ref<VertexList>()); }), "System.NullReferenceException");
}

// One call of the array form: the array's length, the size passed with it, the vertex count the
// renderer should end up with, and whether a message is logged.
struct UIArrayCase
{
    const char* name;
    int length; // -1: a null array
    int size;
    int stored;
    bool warns;
};

// The stored count is normally the smaller of the two numbers: 4 for length 4 and size 10, 3 for
// length 6 and size 3. A size of 70000 is refused although the array has only 4 elements, so the
// limit applies to the size as passed. A size of -2 stores nothing and logs nothing.
const UIArrayCase kArrayCases[] = {
    {"sizeOverLength", 4, 10, 4, false}, {"nullArray", -1, 5, 0, false}, {"overTheLimit", 4, 70000, 0, true},
    {"negativeSize", 4, -2, 0, false},   {"partOfTheArray", 6, 3, 3, false},
};

class UIArrayCases : public UIBindingsTest, public ::testing::WithParamInterface<UIArrayCase> {};

TEST_P(UIArrayCases, ArrayVerticesTakeTheSmallerOfSizeAndLength)
{
    const UIArrayCase& c = GetParam();
    UI::CanvasRenderer* engine = AddUIComponent<UI::CanvasRenderer>(*Root("Renderer"));
    // Starts the renderer from a known count of zero.
    engine->SetVertices(nullptr, 0);
    // A default-constructed array is the null array, whereas New(0) would be an empty one. The
    // fill loop below then has nothing to visit.
    auto vertices = c.length < 0 ? System::ArrayOf<S::UIVertex>() : System::ArrayOf<S::UIVertex>::New(size_t(c.length));
    for (S::UIVertex& v : vertices)
        v = S::UIVertex::simpleVert;
    Wrap<S::CanvasRenderer>(engine)->SetVertices(vertices, c.size);
    EXPECT_EQ(engine->GetVertexCount(), c.stored);
    EXPECT_EQ(!m_Console->Empty(), c.warns);
    // The null case has no first element to look at.
    if (c.length > 0)
    {
        EXPECT_EQ(vertices[0].normal.z, -1); // the caller's array is never touched
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UIArrayCases, ::testing::ValuesIn(kArrayCases),
                         [](const ::testing::TestParamInfo<UIArrayCase>& info) { return info.param.name; });

TEST_F(UIBindingsTest, RendererColourDepthAndGroupFlagsCrossTheNatives)
{
    UI::RectTransform* root = Root("Group");
    UI::CanvasRenderer* engine = AddUIComponent<UI::CanvasRenderer>(*root);
    Ref<S::CanvasRenderer> renderer = Wrap<S::CanvasRenderer>(engine);
    // The channels all differ, so a mix-up between them would change the blue value read back.
    renderer->SetColor(S::Color{0.25f, 0.5f, 0.75f, 1});
    EXPECT_FLOAT_EQ(renderer->GetColor().b, 0.75f);
    // The object has no canvas above it, and its depth reads as -1.
    EXPECT_EQ(renderer->absoluteDepth(), -1);

    UI::CanvasGroup* engineGroup = AddUIComponent<UI::CanvasGroup>(*root);
    Ref<S::CanvasGroup> group = Wrap<S::CanvasGroup>(engineGroup);
    // The answer depends on whether the group blocks raycasts, not on the point, and no camera is
    // needed.
    EXPECT_TRUE(group->IsRaycastLocationValid(S::Vector2{1, 2}, nullptr));
    // The flag is set on the engine and read through the script here; the interactable flag below
    // goes the other way, so both directions are covered.
    engineGroup->SetBlocksRaycasts(false);
    EXPECT_FALSE(group->IsRaycastLocationValid(S::Vector2{-5, 100}, nullptr));
    group->set_interactable(false);
    EXPECT_FALSE(engineGroup->GetInteractable());
    EXPECT_FALSE(group->ignoreParentGroups());
}

TEST_F(UIBindingsTest, CanvasValuesComeFromTheRootAndRenderOrderCountsOnlyListedCanvases)
{
    UI::RectTransform* rootObject = Root("Root");
    UI::Canvas* root = AddUIComponent<UI::Canvas>(*rootObject);
    // Parented under the root object, this canvas is destroyed with it and need not be listed.
    UI::Canvas* nested = AddUIComponent<UI::Canvas>(*MakeRectObject("Nested", rootObject));
    Ref<S::Canvas> script = Wrap<S::Canvas>(nested);
    EXPECT_FALSE(script->isRootCanvas());
    // Setting the scale through the nested canvas changes the root, and zero is raised to the
    // minimum of 0.0001.
    script->set_scaleFactor(0);
    EXPECT_FLOAT_EQ(root->GetScaleFactor(), 0.0001f);
    script->set_renderMode(S::RenderMode::ScreenSpaceCamera);
    // The root remembers the camera mode it was given, as the next line shows, but reports overlay
    // to scripts for as long as no camera is assigned.
    EXPECT_EQ(script->renderMode(), S::RenderMode::ScreenSpaceOverlay); // no camera
    EXPECT_EQ(root->GetRenderMode(), UI::Canvas::kScreenSpaceCamera);
    EXPECT_EQ(script->worldCamera().Get(), nullptr);
    // The nested canvas is not in the manager's list, so its order comes out as the list's length,
    // one past the last index. With only the root listed that is 1, while the root itself has 0.
    EXPECT_EQ(script->renderOrder(), int(UI::GetCanvasManager()->GetCanvases().size()));
    EXPECT_EQ(Wrap<S::Canvas>(root)->renderOrder(), 0);
}

TEST_F(UIBindingsTest, WillRenderCanvasesRunsHandlersInOrderAndAThrowingOneIsLogged)
{
    using Handler = S::Canvas::WillRenderCanvases;
    Ref<UIRenderListener> listener = MakeRef<UIRenderListener>();
    S::Canvas::ForceUpdateCanvases(); // no handler: nothing
    S::Canvas::willRenderCanvases += Handler::New<&UIRenderListener::First>(listener);
    S::Canvas::willRenderCanvases += Handler::New<&UIRenderListener::Second>(listener);
    // Adding the same handler again does not replace the first entry, so it runs twice, in the
    // order of adding.
    S::Canvas::willRenderCanvases += Handler::New<&UIRenderListener::First>(listener);
    S::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(UIRenderListener::runs, (std::vector<std::string>{"first", "second", "first"}));

    // The event is emptied so that the throwing handler is the only one left, and the runs of the
    // first half are cleared as well.
    S::Canvas::willRenderCanvases = {};
    S::Canvas::willRenderCanvases += Handler::New<&UIRenderListener::Throws>(listener);
    UIRenderListener::runs.clear();
    // The exception must stop at the engine boundary. If it escaped from this call, the test would
    // fail here, before the log is checked.
    UI::GetCanvasManager()->SendWillRenderCanvases(); // through the engine: logged, not thrown
    EXPECT_EQ(UIRenderListener::runs, std::vector<std::string>{"throws"});
    EXPECT_NE(m_Console->Text().find("layout failed"), std::string::npos);
}

TEST_F(UIBindingsTest, FlipsMirrorPivotAnchorsAndPositionDownTheTree)
{
    // The values differ between the axes and lie off centre, so a mirrored, swapped or untouched
    // component can be told apart.
    auto layout = [](UI::RectTransform* r) {
        r->SetPivot(Vector2f{0.2f, 0.3f});
        r->SetAnchoredPosition(Vector2f{10, 5});
        r->SetAnchorMin(Vector2f{0.1f, 0.2f});
        r->SetAnchorMax(Vector2f{0.4f, 0.5f});
        r->SetSizeDelta(Vector2f{30, 40});
    };
    UI::RectTransform* parent = Root("Parent");
    UI::RectTransform* child = Root("Child", parent);
    layout(parent);
    layout(child);
    // Flips along x, keeping the position of the rectangle itself and going down to its children.
    // The parent's pivot becomes 1 - 0.2 = 0.8.
    S::RectTransformUtility::FlipLayoutOnAxis(Wrap<S::RectTransform>(parent), 0, true, true);
    EXPECT_FLOAT_EQ(parent->GetPivot().x, 0.8f);
    EXPECT_FLOAT_EQ(parent->GetAnchoredPosition().x, 10); // kept: only the pivot moved
    EXPECT_FLOAT_EQ(child->GetPivot().x, 0.8f);           // children flip in full
    EXPECT_FLOAT_EQ(child->GetAnchoredPosition().x, -10);
    // Mirroring also exchanges the two anchors so that the minimum stays the smaller: 1 - 0.4 =
    // 0.6 and 1 - 0.1 = 0.9.
    EXPECT_FLOAT_EQ(child->GetAnchorMin().x, 0.6f);
    EXPECT_FLOAT_EQ(child->GetAnchorMax().x, 0.9f);
    // The flip was along x, so y keeps its value.
    EXPECT_FLOAT_EQ(child->GetAnchorMin().y, 0.2f);

    // Swaps x and y rather than mirroring. The size (30, 40) becomes (40, 30), and the pivot,
    // (0.8, 0.3) after the flip above, becomes (0.3, 0.8).
    S::RectTransformUtility::FlipLayoutAxes(Wrap<S::RectTransform>(child), true, false);
    EXPECT_EQ(child->GetSizeDelta(), Vector2f(40, 30));
    EXPECT_FLOAT_EQ(child->GetPivot().x, 0.3f);
    EXPECT_FLOAT_EQ(child->GetAnchoredPosition().x, -10); // kept
    S::RectTransformUtility::FlipLayoutAxes(nullptr, false, true); // a null rect is ignored
    // With neither a rectangle nor a camera, the native passes the null on to the engine utility,
    // which answers true for this point.
    EXPECT_TRUE(S::RectTransformUtility::RectangleContainsScreenPoint(nullptr, S::Vector2{1, 1}, nullptr));
}

TEST_F(UIBindingsTest, ATrackedReferenceWithoutItsRecordEqualsNull)
{
    // Its record pointer is still null, so it must compare equal to null although the object
    // exists.
    Ref<S::TrackedReference> empty = MakeRef<S::TrackedReference>();
    Ref<S::TrackedReference> held = MakeRef<S::TrackedReference>();
    // Two references share the address of this local; its value plays no part in the checks.
    int record = 0;
    held->m_Ptr = &record;
    Ref<S::TrackedReference> same = MakeRef<S::TrackedReference>();
    same->m_Ptr = &record;
    EXPECT_TRUE(S::TrackedReference::op_Equality(empty.Get(), nullptr));
    EXPECT_FALSE(S::TrackedReference::op_Equality(held.Get(), nullptr));
    EXPECT_TRUE(held->Equals(same.Get()));
    EXPECT_FALSE(held->Equals(empty.Get()));
    // Equal references must hash alike, or they could not be found as keys in a hash table.
    EXPECT_EQ(held->GetHashCode(), same->GetHashCode());
}

TEST_F(UIBindingsTest, TheSimpleVertexFacesBackOpaqueWhiteWithTheDefaultTangent)
{
    const S::UIVertex& v = S::UIVertex::simpleVert;
    EXPECT_EQ(v.position, (S::Vector3{0, 0, 0}));
    EXPECT_EQ(v.normal, (S::Vector3{0, 0, -1}));
    // A channel holds at most 255, so the sum reaches 4 * 255 = 1020 only if all four are full,
    // which is opaque white.
    EXPECT_EQ(v.color.r + v.color.g + v.color.b + v.color.a, 4 * 255);
    EXPECT_EQ(v.uv0, (S::Vector2{0, 0}));
    EXPECT_EQ(v.uv1, (S::Vector2{0, 0}));
    EXPECT_EQ(v.tangent.x, 1);
    EXPECT_EQ(v.tangent.w, -1);
}
} // namespace
