// The canvas update registry: queue actions against the rebuild calls seen.
#include <functional>
#include "Platform/ScriptRuntime/ObjectCount.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace UITesting
{
using DivivUvozev::UI::CanvasUpdate;
using Registry = DivivUvozev::UI::CanvasUpdateRegistry;

// The tail of the refusal message, without the element's name in front, so a test can match it
// alone or behind a full prefix.
constexpr const char* kGraphicRefusal = "for graphic rebuild while we are already inside a graphic rebuild loop. This is not supported.";
constexpr const char* kRemoveRefusal = "from rebuild list while we are already inside a rebuild loop. This is not supported.";

// Runs queue actions through the static registry and compares the text that the queued elements
// write to their shared log.
class RegistryTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // The log is static and outlives each fixture, so text left by an earlier test would
        // otherwise show up here.
        QueuedElement::log.clear();
    }

    // The label serves both as the object's name, which refusal messages print, and as the letter
    // in the log. With a parent given, the object is placed under it before the component is
    // added.
    Ref<QueuedElement> Element(const char* label, const Ref<QueuedElement>& parent = nullptr)
    {
        Ref<DivivUvozev::GameObject> object = NewGameObject(label);
        if (parent)
            SetParent(object, parent->gameObject());
        Ref<QueuedElement> element = object->AddComponent<QueuedElement>();
        element->label = label;
        return element;
    }
    // The frame's will-render event.
    std::string Update()
    {
        // Clearing first makes the returned text hold this update's rebuilds alone. The log is
        // left filled afterwards, so a test may also read it directly.
        QueuedElement::log.clear();
        DivivUvozev::Canvas::ForceUpdateCanvases();
        return QueuedElement::log;
    }
};

// One row of the table: an action that fills the queues, then the exact logs expected from two
// updates in a row. The second log shows whether anything stayed queued or was put off to the next
// frame.
struct RegistryCase
{
    const char* name;
    std::function<void(RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b)> queue;
    const char* firstUpdate;
    const char* secondUpdate;
};

// a is a root, b its child.
TEST_F(RegistryTest, QueueActionsAgainstTheRebuildsSeen)
{
    // Each log entry is a label and a stage number: 0 to 2 come from the layout pass, 3 and 4 from
    // the graphic pass. An element queued for both therefore logs five entries.
    const RegistryCase cases[] = {
        {"twice for layout runs once per stage",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>&) {
             // The second call finds the element already queued and adds nothing; a duplicate
             // entry would log A0 twice.
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
         },
         "A0 A1 A2 ", ""},
        {"parents before children in every stage",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // The child is queued first, yet A leads at each stage, so the layout order follows
             // the hierarchy and not the order of the calls.
             Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
         },
         "A0 B0 A1 B1 A2 B2 ", ""},
        {"graphics in queue order after the layout",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // B stays ahead of A in stages 3 and 4 although it is the child: graphics are not
             // sorted by hierarchy. The layout request comes last and still runs first.
             Registry::RegisterCanvasElementForGraphicRebuild(b.Get());
             Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
             Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
         },
         "B0 B1 B2 B3 A3 B4 A4 ", ""},
        {"a throwing stage leaves the later stages and others",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // A logs before it raises, so A1 is still seen. B1 and A2 after it show that a
             // failure costs one element one stage, and neither drops it from the queue nor ends
             // the pass.
             a->raiseAtStage = 1;
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
             Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
         },
         "A0 B0 A1 B1 A2 B2 ", ""},
        {"destroyed while queued is never rebuilt",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
             Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
             Registry::RegisterCanvasElementForGraphicRebuild(b.Get());
             // This destroys the component and not its game object, so the child B lives on and
             // its graphic rebuild still runs. A's entries in both queues are passed over.
             DivivUvozev::Object::DestroyImmediate(a);
         },
         "B3 B4 ", ""},
        {"destroyed during the pass is skipped at its turn",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // A, the parent, goes first in stage 1 and destroys B just before B's turn. B0 has
             // been logged by then; B1, B2 and B's graphic stages never come.
             a->onRebuild = [b](QueuedElement&, CanvasUpdate stage) {
                 if (stage == CanvasUpdate::Layout)
                     DivivUvozev::Object::DestroyImmediate(b);
             };
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
             Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
             Registry::RegisterCanvasElementForGraphicRebuild(b.Get());
         },
         "A0 B0 A1 A2 ", ""},
        {"a graphic queueing itself again in the render pass is refused",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>&) {
             // The callback has no stage check, so it asks again in both stages 3 and 4. Both
             // requests are dropped, and the empty second log shows that none was kept for later.
             a->onRebuild = [](QueuedElement& self, CanvasUpdate) { Registry::RegisterCanvasElementForGraphicRebuild(&self); };
             Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
         },
         "A3 A4 ", ""},
        {"a layout queued in the render pass waits for the next frame",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // The layout pass is over when the graphic pass runs, so B's request stays in the
             // queue and the second update serves it in full.
             a->onRebuild = [b](QueuedElement&, CanvasUpdate stage) {
                 if (stage == CanvasUpdate::PreRender)
                     Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
             };
             Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
         },
         "A3 A4 ", "B0 B1 B2 "},
        {"a layout queued in the layout pass joins the current stage",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // B enters during stage 1, so it has missed stage 0 and its first entry is B1. The
             // queue may thus grow while a stage is being run.
             a->onRebuild = [b](QueuedElement&, CanvasUpdate stage) {
                 if (stage == CanvasUpdate::Layout)
                     Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
             };
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
         },
         "A0 A1 B1 A2 B2 ", ""},
        {"a graphic queued in the layout pass is served this frame",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // A asks for B in stages 0, 1 and 2, and the three requests collapse into one entry,
             // giving B3 and B4 once each.
             a->onRebuild = [b](QueuedElement&, CanvasUpdate) { Registry::RegisterCanvasElementForGraphicRebuild(b.Get()); };
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
         },
         "A0 A1 A2 B3 B4 ", ""},
        {"unregistering during the pass is refused",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             // The request comes in stage 0, before B's first turn, and B still runs all three
             // stages, so a refused removal changes nothing.
             a->onRebuild = [b](QueuedElement&, CanvasUpdate stage) {
                 if (stage == CanvasUpdate::Prelayout)
                     Registry::UnRegisterCanvasElementForRebuild(b.Get());
             };
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
             Registry::RegisterCanvasElementForLayoutRebuild(b.Get());
         },
         "A0 B0 A1 B1 A2 B2 ", ""},
        {"unregistering between frames empties both queues",
         [](RegistryTest&, Ref<QueuedElement>& a, Ref<QueuedElement>& b) {
             Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
             Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
             Registry::RegisterCanvasElementForGraphicRebuild(b.Get());
             Registry::UnRegisterCanvasElementForRebuild(a.Get());
             // Removing an element that is no longer queued does nothing, and B's entry is
             // untouched by either call.
             Registry::UnRegisterCanvasElementForRebuild(a.Get());
         },
         "B3 B4 ", ""},
    };
    // The cases share one registry, so each gets fresh elements and must leave the queues empty.
    // The second update drains what the first put off.
    for (const RegistryCase& test : cases)
    {
        Ref<QueuedElement> a = Element("A");
        Ref<QueuedElement> b = Element("B", a);
        test.queue(*this, a, b);
        EXPECT_EQ(Update(), test.firstUpdate) << test.name;
        EXPECT_EQ(Update(), test.secondUpdate) << test.name;
    }
}

TEST_F(RegistryTest, FailuresAndRefusalsAreLoggedOncePerCall)
{
    Ref<QueuedElement> a = Element("A");
    // The element raises in one of its three layout stages, so one logged failure is expected.
    a->raiseAtStage = 1;
    Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
    Update();
    EXPECT_EQ(ConsoleCount("rebuild failed"), 1u);
    EXPECT_EQ(QueuedElement::log, "A0 A1 A2 ");

    Ref<QueuedElement> g = Element("G");
    g->onRebuild = [](QueuedElement& self, CanvasUpdate stage) {
        // Limiting the callback to one stage makes one add and one remove request; without the
        // check each refusal would be logged twice.
        if (stage == CanvasUpdate::PreRender)
        {
            Registry::RegisterCanvasElementForGraphicRebuild(&self);
            Registry::UnRegisterCanvasElementForRebuild(&self);
        }
    };
    Registry::RegisterCanvasElementForGraphicRebuild(g.Get());
    Update();
    EXPECT_EQ(ConsoleCount(kGraphicRefusal), 1u);
    // The same message is matched again with its prefix, which names the object and its script
    // class.
    EXPECT_EQ(ConsoleCount(std::string("Trying to add G (UITests.QueuedElement) ") + kGraphicRefusal), 1u) << Console();
    EXPECT_EQ(ConsoleCount(kRemoveRefusal), 1u);
    EXPECT_EQ(QueuedElement::log, "G3 G4 ");
}

TEST_F(RegistryTest, EachPassSeesOnlyItsOwnFlag)
{
    Ref<QueuedElement> a = Element("A");
    std::string flags;
    // Each rebuild appends one group, layout flag first: "L- " in a layout stage, "-G " in a
    // graphic stage. Three groups of the first kind and two of the second cover the five rebuilds.
    a->onRebuild = [&flags](QueuedElement&, CanvasUpdate) {
        flags += Registry::IsRebuildingLayout() ? "L" : "-";
        flags += Registry::IsRebuildingGraphics() ? "G " : "- ";
    };
    Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
    Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
    Update();
    EXPECT_EQ(flags, "L- L- L- -G -G ");
    // Outside an update both flags must be down again, or later requests would be refused.
    EXPECT_FALSE(Registry::IsRebuildingLayout());
    EXPECT_FALSE(Registry::IsRebuildingGraphics());
}

TEST_F(RegistryTest, PlainScriptObjectsQueueAndStayValid)
{
    // This element is no component and has no transform, so the registry must cope with a null one
    // when it orders the layout queue.
    Ref<PlainElement> plain = MakeRef<PlainElement>();
    Registry::RegisterCanvasElementForLayoutRebuild(plain.Get());
    Registry::RegisterCanvasElementForGraphicRebuild(plain.Get());
    Update();
    // Three layout stages and two graphic stages make five rebuilds.
    EXPECT_EQ(plain->rebuilds, 5);
    // A null element is ignored. The unchanged count also shows that the plain element left both
    // queues after its first update.
    Registry::RegisterCanvasElementForLayoutRebuild(nullptr);
    Update();
    EXPECT_EQ(plain->rebuilds, 5);
}
// The will-render work of a steady frame with nothing queued.
TEST_F(RegistryTest, ASteadyFrameWithNothingQueuedAllocatesNothing)
{
    // Both passes run once before the measuring starts, so objects made on first use are not
    // counted.
    Ref<QueuedElement> a = Element("A");
    Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
    Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
    Update();
    Update();
    size_t made = 0;
    for (int frame = 0; frame < 100; ++frame)
    {
        RunFrame();
        // Taken after the frame has run, so the count covers the forced canvas update and not the
        // rest of the frame's work.
        size_t before = ScriptRuntime::ScriptObjectsMade();
        DivivUvozev::Canvas::ForceUpdateCanvases();
        made += ScriptRuntime::ScriptObjectsMade() - before;
    }
    EXPECT_EQ(made, 0u);
    // The count does see an object made.
    size_t before = ScriptRuntime::ScriptObjectsMade();
    Ref<PlainElement> plain = MakeRef<PlainElement>();
    EXPECT_EQ(ScriptRuntime::ScriptObjectsMade() - before, 1u);
}
// The player resets the statics at every start: what a previous run queued
// is gone, and the registry made after serves the will-render event once.
TEST_F(RegistryTest, AfterAStaticsResetTheOldQueueIsGoneAndTheNewRegistryRunsOnce)
{
    Ref<QueuedElement> a = Element("A");
    Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
    Registry::RegisterCanvasElementForGraphicRebuild(a.Get());
    // Both queues hold A at this point, so the empty log that follows shows that the reset dropped
    // the two entries.
    DivivUvozev::UI::ResetUICoreStatics();
    EXPECT_EQ(Update(), "");
    // The element itself survives the reset and can be queued again. Each stage appears once in
    // the next log, so a single handler answered the event.
    Registry::RegisterCanvasElementForLayoutRebuild(a.Get());
    EXPECT_EQ(Update(), "A0 A1 A2 ");
    EXPECT_EQ(Update(), "");
}
} // namespace UITesting
