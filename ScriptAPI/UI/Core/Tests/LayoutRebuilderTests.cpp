// Marking walks up to the outermost enabled group; the rebuild runs the four
// passes over the subtree in their order; the layout utility picks sizes by
// priority.
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/LayoutChildren.h"
#include "ScriptAPI/UI/Core/LayoutElement.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UI/Core/LayoutSubtree.h"
#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"
#include "ScriptAPI/UI/Core/Tests/CoreTestClasses.h"

namespace UITesting
{
using DivivUvozev::RectTransform;
using DivivUvozev::UI::LayoutRebuilder;
using DivivUvozev::UI::LayoutUtility;

// Builds small trees of labelled test components, drives layout over them and compares what the
// components logged or which sizes the queries gave. Rebuild tests go through the queue: a mark
// adds a root, a forced canvas update works the queue off, and the components' callbacks append to
// the shared LayoutLog::text. Building or changing a tree can queue work of its own, so tests
// first call Update() to spend it, then mark, then compare the next Update(). Size and
// child-collection tests call the utilities directly and repeat the call, so that a kept answer is
// checked as well as a new one.
class LayoutTest : public UITest
{
protected:
    Ref<DivivUvozev::GameObject> Node(const char* label, const Ref<DivivUvozev::GameObject>& parent = nullptr)
    {
        return NewRectObject(label, parent);
    }
    // The label is what the log shows, while the object's name is what the child-collection tests
    // read; both get the same text here.
    Ref<TestGroup> Group(const char* label, const Ref<DivivUvozev::GameObject>& parent = nullptr)
    {
        Ref<TestGroup> group = Node(label, parent)->AddComponent<TestGroup>();
        group->label = label;
        return group;
    }
    // Takes an existing object rather than making one, so several elements can sit on one rect and
    // compete, as the priority tests need.
    Ref<FixedElement> Element(const Ref<DivivUvozev::GameObject>& object, const char* label)
    {
        Ref<FixedElement> element = object->AddComponent<FixedElement>();
        element->label = label;
        return element;
    }
    static Ref<RectTransform> Rect(const Ref<DivivUvozev::Component>& component)
    {
        return As<RectTransform>(component->transform());
    }
    static Ref<RectTransform> Rect(const Ref<DivivUvozev::GameObject>& object) { return As<RectTransform>(object->transform()); }
    // Runs the queued rebuilds and answers what they did.
    std::string Update()
    {
        // Clearing first limits the answer to this update. Text logged since the last call is
        // dropped, so a callback run outside an update does not show in a later comparison.
        LayoutLog::text.clear();
        // Runs the queue before it returns, so the log can be read on the next line without
        // waiting for a frame.
        DivivUvozev::Canvas::ForceUpdateCanvases();
        return LayoutLog::text;
    }
    void SetUp() override
    {
        UITest::SetUp();
        // Work left in the queue or the log when the test body starts would turn up in its first
        // comparison; this spends it.
        Update();
    }
};

// Both objects carry an element that would log a calcH entry if a pass reached it, so an empty log
// shows that no rebuild ran at all.
TEST_F(LayoutTest, WithoutAControllerOrGroupNothingIsQueued)
{
    Ref<DivivUvozev::GameObject> parent = Node("P");
    Element(parent, "p");
    Ref<DivivUvozev::GameObject> leaf = Node("L", parent);
    Element(leaf, "l");
    LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    // A null rect is accepted and queues nothing. Other tests rely on this to trigger the
    // first-use setup without marking a layout.
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    EXPECT_EQ(Update(), "");
}

TEST_F(LayoutTest, MarkingRebuildsFromTheOutermostEnabledGroupInPassOrder)
{
    Ref<TestGroup> outer = Group("G1");
    Ref<TestGroup> middle = Group("G2", outer->gameObject());
    Ref<TestGroup> inner = Group("G3", middle->gameObject());
    Ref<DivivUvozev::GameObject> leaf = Node("L", inner->gameObject());
    Element(leaf, "l");
    // Spends what building the chain G1, G2, G3, L queued, so the next answer comes from the marks
    // below alone.
    Update();

    // Three marks of one leaf all resolve to the root G1 and must collapse into one rebuild: each
    // callback appears once in the expected text, not three times.
    for (int i = 0; i < 3; ++i)
        LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    // Sizes are calculated children first, since a group's size depends on its children's; placing
    // goes parent first, since a child is arranged inside a size its parent has already set. Both
    // horizontal passes end before the vertical ones begin, so heights can depend on final widths.
    EXPECT_EQ(Update(), "calcH:l calcH:G3 calcH:G2 calcH:G1 setH:G1 setH:G2 setH:G3 "
                        "calcV:l calcV:G3 calcV:G2 calcV:G1 setV:G1 setV:G2 setV:G3 ");

    // A disabled group in the chain stops the walk below it and is left out of the passes.
    middle->set_enabled(false);
    // Switching a group off can queue a rebuild by itself; that one is spent here so that it does
    // not mix with the next mark.
    Update();
    // Going up from L, G3 is enabled and G2 is not, so G3 becomes the root. G1 is enabled too but
    // lies beyond the gap and is not reached.
    LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    EXPECT_EQ(Update(), "calcH:l calcH:G3 setH:G3 calcV:l calcV:G3 setV:G3 ");
    // From the other side the gap also ends the descent: G2 has no enabled component left that
    // takes part, so G3 and the leaf below it stay out although they are enabled themselves.
    LayoutRebuilder::MarkLayoutForRebuild(Rect(outer));
    EXPECT_EQ(Update(), "calcH:G1 setH:G1 calcV:G1 setV:G1 ");
}

TEST_F(LayoutTest, SelfControllersGoFirstAndPlainTransformsEndTheDescent)
{
    Ref<TestGroup> group = Group("G");
    // The fitter shares the group's object. It has no part in the calculating passes, but on each
    // axis it sets the object's own size before the group reads that size to place its children:
    // fitH:F comes before setH:G.
    Ref<TestFitter> fitter = group->gameObject()->AddComponent<TestFitter>();
    fitter->label = "F";
    // An object made this way has a plain transform, not a RectTransform. Its element is therefore
    // never asked, and "plain" is missing from the expected text, while its sibling C is walked as
    // usual.
    Ref<DivivUvozev::GameObject> plain = NewGameObject("Plain");
    SetParent(plain, group->gameObject());
    Element(plain, "plain");
    Ref<TestGroup> child = Group("C", group->gameObject());
    Update();

    LayoutRebuilder::MarkLayoutForRebuild(Rect(group));
    EXPECT_EQ(Update(), "calcH:C calcH:G fitH:F setH:G setH:C calcV:C calcV:G fitV:F setV:G setV:C ");
}

TEST_F(LayoutTest, DestroyedRootsAndTransformsRebuildNothing)
{
    Ref<TestGroup> group = Group("G");
    Ref<TestGroup> child = Group("C", group->gameObject());
    Update();
    // The mark resolves to G, the outermost group, so the queue now holds a root that is destroyed
    // before the queue runs.
    LayoutRebuilder::MarkLayoutForRebuild(Rect(child));
    // Taken before the destruction, because the transform can't be fetched from the component
    // afterwards. The reference stays non-null while the object behind it is gone.
    Ref<RectTransform> rect = Rect(child);
    DivivUvozev::Object::DestroyImmediate(group->gameObject());
    // The queued entry must be dropped when its turn comes, without a call to G or C.
    EXPECT_EQ(Update(), "");
    // Marking through a reference to a destroyed transform differs from marking null: the
    // reference itself is set, so a bare null test on it would not catch this case.
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    EXPECT_EQ(Update(), "");
    // An empty log could also come from a rebuild that failed partway; the empty console rules out
    // a reported error.
    EXPECT_EQ(Console(), "");
}

TEST_F(LayoutTest, ReapplyingDrivenPropertiesMarksTheLayout)
{
    Ref<TestGroup> group = Group("G");
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);  // the handler is subscribed on first use
    Update();
    // Raises the event for G's rect directly. The subscribed handler turns it into an ordinary
    // mark, so the four passes follow at the next update.
    RectTransform::SendReapplyDrivenProperties(Rect(group));
    EXPECT_EQ(Update(), "calcH:G setH:G calcV:G setV:G ");
}

// A run begins as a fresh image: no handler on the event, and the first use
// of the run subscribes it again.
TEST_F(LayoutTest, AResetLeavesNoDrivenPropertiesHandlerUntilTheNextUse)
{
    Ref<TestGroup> group = Group("G");
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    // Spends the work queued by adding the group, so that the empty log expected after the reset
    // can't be spoiled by it.
    Update();
    // Drops the subscription made by the mark above. If it survived, the event sent below would
    // still queue a rebuild of G.
    DivivUvozev::UI::ResetUICoreStatics();
    // Must be read before the next mark, since that mark subscribes the handler again.
    EXPECT_EQ(RectTransform::reapplyDrivenProperties.Delegate().Get(), nullptr);
    RectTransform::SendReapplyDrivenProperties(Rect(group));
    EXPECT_EQ(Update(), "");
    // Null queues nothing, but the call still counts as a use and puts the handler back, which is
    // why the same event now leads to a rebuild.
    LayoutRebuilder::MarkLayoutForRebuild(nullptr);
    RectTransform::SendReapplyDrivenProperties(Rect(group));
    EXPECT_EQ(Update(), "calcH:G setH:G calcV:G setV:G ");
}

TEST_F(LayoutTest, RebuildersOfOneRootAreOneQueueEntry)
{
    Ref<TestGroup> group = Group("G");
    Ref<LayoutRebuilder> a = MakeRef<LayoutRebuilder>(Rect(group));
    Ref<LayoutRebuilder> b = MakeRef<LayoutRebuilder>(Rect(group));
    // Two separate objects compare equal because they stand for the same root; identity plays no
    // part. The queue needs this to recognise a root that is already waiting.
    EXPECT_TRUE(a->ElementEquals(*b));
    // Equal elements must hash alike, or a hashed lookup would miss the entry already queued and
    // the root would be rebuilt twice.
    EXPECT_EQ(a->ElementHash(), b->ElementHash());
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the text
    // starts with this prefix. What follows the object's name is left open.
    EXPECT_EQ(a->ToString()->ToUTF8().rfind("(Layout Rebuilder for) G", 0), 0u) << a->ToString()->ToUTF8();
    EXPECT_FALSE(a->ElementEquals(*MakeRef<LayoutRebuilder>(Rect(Node("Other")))));
}

TEST_F(LayoutTest, LayoutElementSettersMarkOnlyOnAChange)
{
    Ref<TestGroup> group = Group("G");
    Ref<DivivUvozev::UI::LayoutElement> element = Node("E", group->gameObject())->AddComponent<DivivUvozev::UI::LayoutElement>();
    Update();
    // The width differs from the unset value, so the setter marks. The element itself writes
    // nothing to the log; the mark is seen through its parent group G.
    element->set_preferredWidth(200);
    EXPECT_EQ(Update(), "calcH:G setH:G calcV:G setV:G ");
    // Setting 200 over 200 is no change and must not queue a rebuild, or code that assigns the
    // same value each frame would lay out each frame.
    element->set_preferredWidth(200);
    EXPECT_EQ(Update(), "");
    // Switching the element off changes what G has to arrange, so this marks as well. The mark has
    // to reach G even though the element no longer counts.
    element->set_enabled(false);
    EXPECT_EQ(Update(), "calcH:G setH:G calcV:G setV:G ");
    element->set_minWidth(5);  // inactive: stored, nothing marked
    EXPECT_EQ(Update(), "");
    // The value is kept although nothing was marked, so it is there when the element is enabled
    // again.
    EXPECT_EQ(element->minWidth(), 5.0f);
}

TEST_F(LayoutTest, TheHighestPriorityWithAnAnswerWinsAndTheLargestAmongEquals)
{
    // The first element gets its priority from the case, the second keeps its default. With 50 at
    // priority 1 against 80 the answer is 50; with -1 at priority 1 the first drops out and the
    // answer is 80.
    struct Case { const char* name; float first, second; int firstPriority; float expected; };
    const Case cases[] = {
        {"equal priorities take the larger", 50, 80, 0, 80},
        {"a negative answer takes no part", -1, 80, 0, 80},
        {"no answer gives the default", -1, -1, 0, 0},
        {"a higher priority wins outright", 50, 80, 1, 50},
        {"a higher priority without an answer takes no part", -1, 80, 1, 80},
    };
    for (const Case& test : cases)
    {
        Ref<DivivUvozev::GameObject> object = Node("N");
        Ref<FixedElement> first = Element(object, "a");
        // Slots of sizes as these tests use them: 0 is min width, 1 preferred width, 3 min height
        // and 4 preferred height.
        first->sizes[1] = test.first;
        first->priority = test.firstPriority;
        Element(object, "b")->sizes[1] = test.second;
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(Rect(object)), test.expected) << test.name;
        // Axis 0 is horizontal, so the general query has to agree with the width query above.
        EXPECT_EQ(LayoutUtility::GetPreferredSize(Rect(object), 0), test.expected) << test.name;
    }
    // With a null rect the getter is not consulted and the default is not used either: the answer
    // is 0, neither 5 nor 7.
    EXPECT_EQ(LayoutUtility::GetLayoutProperty(nullptr, [](DivivUvozev::UI::ILayoutElement&) { return 5.0f; }, 7), 0.0f);
}

// A rect with one element: its answers count when not negative, the
// preferred size is never below the min, and each query asks again.
TEST_F(LayoutTest, ALoneElementIsAskedAtEveryQuery)
{
    struct Case { const char* name; float min, preferred; int priority; float expected; };
    // NaN compares false with everything, so a check that merely discards values below zero would
    // let it through. It has to end as 0 like any other missing answer.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"preferred above min", 10, 20, 0, 20},
        {"min above preferred", 30, 20, 0, 30},
        {"a negative min", -1, 20, 0, 20},
        {"no answer at all", -1, -1, 0, 0},
        {"NaN is no answer", nan, nan, 0, 0},
        {"the lowest priority still answers", 10, 20, std::numeric_limits<int32_t>::min(), 20},
    };
    // One object serves all the cases. Its fields are written directly, which notifies nobody, so
    // a number remembered from the case before would show up as a wrong result.
    Ref<DivivUvozev::GameObject> object = Node("N");
    Ref<FixedElement> element = Element(object, "a");
    for (const Case& test : cases)
    {
        // Both axes get the same pair, so one expected value fits the width and the height
        // queries. For min 30 and preferred 20 each of them must give 30.
        element->sizes[0] = element->sizes[3] = test.min;
        element->sizes[1] = element->sizes[4] = test.preferred;
        // The case with the smallest int guards the search for the highest priority: if it started
        // from that value and accepted only larger ones, this element would be skipped and the
        // answer would be 0 instead of 20.
        element->priority = test.priority;
        EXPECT_EQ(LayoutUtility::GetPreferredSize(Rect(object), 0), test.expected) << test.name;
        EXPECT_EQ(LayoutUtility::GetPreferredSize(Rect(object), 1), test.expected) << test.name;
        EXPECT_EQ(LayoutUtility::GetPreferredHeight(Rect(object)), test.expected) << test.name;
    }
}

TEST_F(LayoutTest, LayoutElementOverridesWhatGraphicsReportWhileEnabled)
{
    Ref<DivivUvozev::GameObject> object = Node("N");
    Ref<FixedElement> text = Element(object, "text");
    text->sizes[1] = 120;
    text->sizes[3] = 100;
    text->sizes[4] = 60;
    // Newly added, the layout element has no preferred width of its own, so the first query below
    // still gets the text's 120.
    Ref<DivivUvozev::UI::LayoutElement> element = object->AddComponent<DivivUvozev::UI::LayoutElement>();
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(Rect(object)), 120.0f);
    element->set_preferredWidth(200);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(Rect(object)), 200.0f);
    // Neither element was given a flexible width, so the query falls back to 0.
    EXPECT_EQ(LayoutUtility::GetFlexibleSize(Rect(object), 0), 0.0f);
    // Preferred never below min: min 100, preferred 60.
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(Rect(object)), 100.0f);
    // Axis 1 is vertical: the 100 comes from slot 3 of the text, since the layout element has no
    // min height set.
    EXPECT_EQ(LayoutUtility::GetMinSize(Rect(object), 1), 100.0f);
    // The element still stores 200, but a disabled element takes no part, and the answer returns
    // to the text's 120.
    element->set_enabled(false);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(Rect(object)), 120.0f);
    Update();
}
} // namespace UITesting

namespace UITesting
{
// Layout answers are kept between queries; each change that alters which
// elements count must show in the very next answer.
TEST_F(LayoutTest, SizesFollowEveryChangeToTheElementsThatCount)
{
    Ref<DivivUvozev::GameObject> holder = Node("H");
    Ref<DivivUvozev::GameObject> inactiveHolder = Node("I");
    inactiveHolder->SetActive(false);
    Ref<DivivUvozev::GameObject> object = Node("N", holder);
    Element(object, "a")->sizes[1] = 100;
    // Filled by the second step and used by later ones through the captured reference. The steps
    // form one sequence, each starting from the state the last one left, so they can't be
    // reordered or run alone.
    Ref<FixedElement> wide;
    // Held for the whole test, so the query can still be made with it after the last step has
    // destroyed the object; it must then give 0.
    const Ref<RectTransform> rect = Rect(object);
    auto preferred = [&] { return LayoutUtility::GetPreferredWidth(rect); };
    // Some steps change the element's own state and others only that of a parent. Deactivating the
    // holder leaves the object's own active flag and its elements untouched, yet the answer must
    // fall from 200 to 0.
    struct Step { const char* name; std::function<void()> change; float expected; };
    const Step steps[] = {
        {"one element", [] {}, 100},
        {"an element added", [&] { (wide = Element(object, "b"))->sizes[1] = 200; }, 200},
        {"the element switched off", [&] { wide->set_enabled(false); }, 100},
        {"the element switched on", [&] { wide->set_enabled(true); }, 200},
        {"the holder deactivated", [&] { holder->SetActive(false); }, 0},
        {"the holder activated", [&] { holder->SetActive(true); }, 200},
        {"moved under an inactive parent", [&] { SetParent(object, inactiveHolder); }, 0},
        {"moved back", [&] { SetParent(object, holder); }, 200},
        {"the element destroyed", [&] { DivivUvozev::Object::DestroyImmediate(wide); }, 100},
        {"the object destroyed", [&] { DivivUvozev::Object::DestroyImmediate(object); }, 0},
    };
    for (const Step& step : steps)
    {
        step.change();
        // The first query after a change has to notice that the kept answer is out of date; the
        // second is served from what the first one stored, and must match.
        EXPECT_EQ(preferred(), step.expected) << step.name;
        EXPECT_EQ(preferred(), step.expected) << step.name << " (asked again)";
    }
}

// An element whose getter destroys it and makes the cache drop everything
// is still asked for the rest of the query, and freed after it.
TEST_F(LayoutTest, AnElementDestroyedByItsOwnGetterLivesUntilTheQueryEnds)
{
    Ref<DivivUvozev::GameObject> object = Node("E"), other = Node("O");
    Element(other, "o");
    // Set through the pointer handed to the element below, which lets the test see when the object
    // is really freed rather than just destroyed.
    bool destroyed = false;
    Ref<FixedElement> element = Element(object, "e");
    element->sizes[0] = 7;
    element->sizes[1] = 9;
    element->destroyed = &destroyed;
    const Ref<RectTransform> rect = Rect(object);
    EXPECT_EQ(LayoutUtility::GetPreferredSize(rect, 0), 9);  // kept from here on
    bool armed = true;
    // Runs inside the priority getter, that is, in the middle of a query that is already using the
    // element.
    element->onLayoutPriority = [&] {
        // exchange returns the old value and stores false, so the body runs on the first call
        // only. Later priority reads return here and do not touch the reference that has been
        // cleared.
        if (!std::exchange(armed, false))
            return;
        DivivUvozev::Object::DestroyImmediate(element);
        // Gives up the test's own reference. From here the running query has to keep the element
        // alive by itself, or its next read would touch freed memory.
        element = nullptr;
        // A nested query for another rect, made while the outer one is still running. The outer
        // query therefore can't depend on the cache entry it started from.
        LayoutUtility::GetMinWidth(Rect(other));  // the state moved: the cache drops its answers
    };
    LayoutLog::text.clear();
    // Still 9, the larger of min 7 and preferred 9: the query finishes with the element it began
    // with, even though that element is destroyed on the way.
    EXPECT_EQ(LayoutUtility::GetPreferredSize(rect, 0), 9);
    EXPECT_EQ(LayoutLog::text, "");
    // The query's hold must end with the query; a reference left behind in the cache would keep
    // the flag false.
    EXPECT_TRUE(destroyed);
    // A new query finds no element on the rect and gives 0, not the 9 from before.
    EXPECT_EQ(LayoutUtility::GetPreferredSize(rect, 0), 0);
}

// A group's children are read from the kept child list; each change made
// after one collection shows in the next.
TEST_F(LayoutTest, TheChildrenAGroupArrangesFollowEveryChangeBetweenCollections)
{
    struct Scene
    {
        Ref<DivivUvozev::GameObject> parent, elsewhere, a, b, c;
        Ref<DivivUvozev::UI::LayoutElement> cElement;
    };
    using Change = std::function<void(Scene&)>;
    // before shapes the scene ahead of the first collection, change acts between the first and the
    // second. Undoing a state, such as activating a child again, needs both: the list must first
    // be kept without that child.
    struct Case { const char* name; Change before, change; const char* expected; };
    const Change none = [](Scene&) {};
    const Case cases[] = {
        {"nothing", none, none, "A B C"},
        {"a child added", none, [this](Scene& s) { Node("D", s.parent); }, "A B C D"},
        {"a child moved away", none, [this](Scene& s) { SetParent(s.b, s.elsewhere); }, "A C"},
        {"a child destroyed", none, [](Scene& s) { DivivUvozev::Object::DestroyImmediate(s.b); }, "A C"},
        {"the last child moved first", none, [](Scene& s) { s.c->transform()->SetAsFirstSibling(); }, "C A B"},
        {"a child deactivated", none, [](Scene& s) { s.b->SetActive(false); }, "A C"},
        {"a child activated", [](Scene& s) { s.b->SetActive(false); }, [](Scene& s) { s.b->SetActive(true); }, "A B C"},
        {"the group deactivated", none, [](Scene& s) { s.parent->SetActive(false); }, ""},
        {"the group activated", [](Scene& s) { s.parent->SetActive(false); }, [](Scene& s) { s.parent->SetActive(true); },
         "A B C"},
        {"a child's parent moved under an inactive one", [](Scene& s) { s.elsewhere->SetActive(false); },
         [this](Scene& s) { SetParent(s.parent, s.elsewhere); }, ""},
        {"an ignorer toggled on", none, [](Scene& s) { s.cElement->set_ignoreLayout(true); }, "A B"},
        {"an ignorer toggled off", [](Scene& s) { s.cElement->set_ignoreLayout(true); },
         [](Scene& s) { s.cElement->set_ignoreLayout(false); }, "A B C"},
        {"an ignoring element added", none,
         [](Scene& s) { s.a->AddComponent<DivivUvozev::UI::LayoutElement>()->set_ignoreLayout(true); }, "B C"},
        {"the ignoring element destroyed", [](Scene& s) { s.cElement->set_ignoreLayout(true); },
         [](Scene& s) { DivivUvozev::Object::DestroyImmediate(s.cElement); }, "A B C"},
    };
    for (const Case& test : cases)
    {
        Scene s;
        s.parent = Node("P");
        s.elsewhere = Node("E");
        s.a = Node("A", s.parent);
        s.b = Node("B", s.parent);
        s.c = Node("C", s.parent);
        // Ignoring is off by default, so C is arranged until a case switches it on.
        s.cElement = s.c->AddComponent<DivivUvozev::UI::LayoutElement>();
        Ref<DivivUvozev::GameObject> plain = NewGameObject("T");  // a plain transform: never arranged
        SetParent(plain, s.parent);
        test.before(s);
        std::vector<Ref<RectTransform>> children;
        // Its result is not compared. It makes the kept child list exist, so that the collection
        // after the change has something out of date to correct.
        DivivUvozev::UI::CollectLayoutChildren(Rect(s.parent), children);
        test.change(s);
        // Reuses the filled vector. The collection must replace its contents, as appending would
        // leave the three old names in front.
        DivivUvozev::UI::CollectLayoutChildren(Rect(s.parent), children);
        auto names = [](const std::vector<Ref<RectTransform>>& list) {
            std::string text;
            for (const Ref<RectTransform>& child : list)
                text += (text.empty() ? "" : " ") + child->gameObject()->name()->ToUTF8();
            return text;
        };
        EXPECT_EQ(names(children), test.expected) << test.name;
        // Collected again, from what was kept, into lists holding other rects.
        for (size_t held : {0, 1, 6})
        {
            // The lists start empty, shorter than most results or longer than all of them, filled
            // with E's rect. An entry left over from before would show as an extra E in the text.
            std::vector<Ref<RectTransform>> other(held, Rect(s.elsewhere));
            DivivUvozev::UI::CollectLayoutChildren(Rect(s.parent), other);
            EXPECT_EQ(names(other), test.expected) << test.name << " into a list of " << held;
        }
        // Both trees go, because a case may have moved a child, or the whole parent, from one to
        // the other.
        DivivUvozev::Object::DestroyImmediate(s.parent);
        DivivUvozev::Object::DestroyImmediate(s.elsewhere);
    }
}

// An ignorer is asked at every collection, also when nothing changed since
// the last; when its getter changes the state, the children after it in the
// child list read at the start are asked as the state then stands.
TEST_F(LayoutTest, IgnorersAreAskedAtEveryCollectionAndTheirChangesShowAtOnce)
{
    using Object = Ref<DivivUvozev::GameObject>;
    // during is the result of the collection in which the change happens, after that of the next
    // one. They differ when C is moved away: it stays in the list already read, and is missing
    // from the next.
    struct Case { const char* name; std::function<void(Object&, Object&)> change; const char* during, *after; };
    const Case cases[] = {
        {"nothing", [](Object&, Object&) {}, "A B C", "A B C"},
        {"a later child deactivated", [](Object& c, Object&) { c->SetActive(false); }, "A B", "A B"},
        {"an ignorer added to a later child",
         [](Object& c, Object&) { c->AddComponent<DivivUvozev::UI::LayoutElement>()->set_ignoreLayout(true); }, "A B", "A B"},
        // Still in the list read at the start, and still active.
        {"a later child moved away", [this](Object& c, Object& away) { SetParent(c, away); }, "A B C", "A B"},
    };
    for (const Case& test : cases)
    {
        Object parent = Node("P"), away = Node("Away");
        Object a = Node("A", parent), b = Node("B", parent), c = Node("C", parent);
        // B is the middle child, so when it is asked A has been dealt with and C is still to come.
        // That makes C the child on which a change made by the getter can show.
        Ref<TestIgnorer> ignorer = b->AddComponent<TestIgnorer>();
        std::vector<Ref<RectTransform>> children;
        auto names = [&] {
            DivivUvozev::UI::CollectLayoutChildren(Rect(parent), children);
            std::string text;
            for (const Ref<RectTransform>& child : children)
                text += (text.empty() ? "" : " ") + child->gameObject()->name()->ToUTF8();
            return text;
        };
        EXPECT_EQ(names(), "A B C") << test.name;
        EXPECT_EQ(names(), "A B C") << test.name;
        // Two collections with nothing changed between them still ask twice. The child list may be
        // kept, but an ignorer's answer may not.
        EXPECT_EQ(ignorer->asked, 2) << test.name;
        // Its answer changes with nothing marked.
        ignorer->ignore = true;
        EXPECT_EQ(names(), "A C") << test.name;
        ignorer->ignore = false;
        bool armed = true;
        // armed confines the change to one collection; the one after it asks again but alters
        // nothing, and so shows the settled state.
        ignorer->onAsked = [&] {
            if (std::exchange(armed, false))
                test.change(c, away);
        };
        EXPECT_EQ(names(), test.during) << test.name;
        EXPECT_EQ(names(), test.after) << test.name << " (collected again)";
        // Two collections at the start, one with ignore set and two around the change make five. A
        // change in the middle of a collection must not cause B to be asked a second time.
        EXPECT_EQ(ignorer->asked, 5) << test.name;
        DivivUvozev::Object::DestroyImmediate(parent);
        DivivUvozev::Object::DestroyImmediate(away);
    }
}

TEST_F(LayoutTest, TheRebuildWalkFollowsGroupsAddedAndDestroyedBetweenRebuilds)
{
    Ref<DivivUvozev::GameObject> top = Node("T");
    Ref<TestGroup> group = Group("G", top);
    Ref<DivivUvozev::GameObject> leaf = Node("L", group->gameObject());
    Element(leaf, "l");
    Update();
    LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    EXPECT_EQ(Update(), "calcH:l calcH:G setH:G calcV:l calcV:G setV:G ");

    // T was a bare rect above G, so G used to be the root. With a group on it T is the outermost
    // one, and the same mark on L must now start there.
    Ref<TestGroup> added = top->AddComponent<TestGroup>();
    added->label = "T";
    Update();
    LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    EXPECT_EQ(Update(), "calcH:l calcH:G calcH:T setH:T setH:G calcV:l calcV:G calcV:T setV:T setV:G ");

    // Removes the component, not its object: L still hangs below an object that no longer has a
    // group.
    DivivUvozev::Object::DestroyImmediate(group);
    Update();
    // T is marked directly. Its child has no layout component left, so the descent ends there and
    // the element on L is not asked.
    LayoutRebuilder::MarkLayoutForRebuild(Rect(top));
    EXPECT_EQ(Update(), "calcH:T setH:T calcV:T setV:T ");
}
} // namespace UITesting

namespace UITesting
{
TEST_F(LayoutTest, TheRebuildWalkFollowsChildrenMovedBetweenRebuilds)
{
    Ref<TestGroup> group = Group("G");
    Ref<TestGroup> a = Group("A", group->gameObject());
    Ref<TestGroup> b = Group("B", group->gameObject());
    Ref<DivivUvozev::GameObject> away = Node("Away");
    // The first Update() spends whatever the change before it queued, so the returned text is that
    // of one rebuild started from G.
    auto rebuild = [&] {
        Update();
        LayoutRebuilder::MarkLayoutForRebuild(Rect(group));
        return Update();
    };
    EXPECT_EQ(rebuild(), "calcH:A calcH:B calcH:G setH:G setH:A setH:B calcV:A calcV:B calcV:G setV:G setV:A setV:B ");

    // The new sibling order must show in all four passes, within the children's part of each: B
    // now comes before A both when calculating and when placing.
    Rect(b)->SetAsFirstSibling();
    EXPECT_EQ(rebuild(), "calcH:B calcH:A calcH:G setH:G setH:B setH:A calcV:B calcV:A calcV:G setV:G setV:B setV:A ");

    SetParent(a->gameObject(), away);
    EXPECT_EQ(rebuild(), "calcH:B calcH:G setH:G setH:B calcV:B calcV:G setV:G setV:B ");

    // Reparenting puts A at the end of the child list, so it returns behind B and the order
    // differs from the one at the start.
    SetParent(a->gameObject(), group->gameObject());
    EXPECT_EQ(rebuild(), "calcH:B calcH:A calcH:G setH:G setH:B setH:A calcV:B calcV:A calcV:G setV:G setV:B setV:A ");
}

// Each pass reads a rect's children as they stand when it reaches them, so
// a callback that moves children changes the rest of the walk.
TEST_F(LayoutTest, ChildrenMovedDuringAPassAreWalkedAsTheyStandThen)
{
    Ref<TestGroup> group = Group("G");
    Ref<TestGroup> a = Group("A", group->gameObject());
    Ref<TestGroup> b = Group("B", group->gameObject());
    Ref<DivivUvozev::GameObject> away = Node("Away");
    Update();
    // A sends B away while the horizontal sizes are read: that pass ends at A.
    bool sendAway = true;
    // A is the first child asked. B is gone by the time the walk would move on to it, so calcH:B
    // is missing from the expected text.
    a->onCalculateHorizontal = [&] {
        if (std::exchange(sendAway, false))
            SetParent(b->gameObject(), away);
    };
    // G brings B back to the front as it places its children: B comes first from there on.
    bool bringBack = true;
    // A group places before its children are visited, so B is back, and in front, when the walk
    // goes down. B thus gets setH without a calcH in the same rebuild, and both vertical passes
    // visit it first.
    group->onSetHorizontal = [&] {
        if (!std::exchange(bringBack, false))
            return;
        SetParent(b->gameObject(), group->gameObject());
        Rect(b)->SetAsFirstSibling();
    };
    LayoutRebuilder::MarkLayoutForRebuild(Rect(group));
    EXPECT_EQ(Update(), "calcH:A calcH:G setH:G setH:B setH:A calcV:B calcV:A calcV:G setV:G setV:B setV:A ");
}
} // namespace UITesting

namespace UITesting
{
using DivivUvozev::UI::LayoutComponentCache;
using DivivUvozev::UI::LayoutSubtree;

// A rebuild over a subtree kept from the last one makes the calls a rebuild
// asking rect by rect makes, also when a callback changes the hierarchy or
// the components halfway through a pass, and the rebuild after it sees the
// new state.
class KeptSubtreeTest : public LayoutTest
{
protected:
    // G holds A, B and C in that order, and A holds L with the element l. The away object stands
    // outside, as a target for moves and for changes that do not touch G's tree.
    struct Tree
    {
        Ref<TestGroup> g, a, b, c;
        Ref<FixedElement> l;
        Ref<DivivUvozev::GameObject> away;
    };
    using Change = std::function<void(Tree&)>;

    // kept: whether the rebuild starts from the subtrees the rebuild before
    // it kept, or from scratch because the hierarchy moved since.
    // Whose action runs the change, calculating or placing: an upper node's
    // (A's calculating, G's placing), one a level down (the leaf's under A,
    // A's), or the last child's (C's), after which the walk only goes up.
    enum class Who
    {
        kUpper,
        kDeeper,
        kLast
    };
    struct When
    {
        bool placing;
        Who who;
    };
    // Builds a new tree, rebuilds it once, then logs two more rebuilds: one with the change inside
    // it and, after the bar, one that starts from the state the change left. Two calls that differ
    // only in kept can be compared as text.
    std::string RebuildWith(bool kept, const Change& change, When when)
    {
        Tree tree;
        tree.g = Group("G");
        tree.a = Group("A", tree.g->gameObject());
        tree.l = Element(Node("L", tree.a->gameObject()), "l");
        tree.b = Group("B", tree.g->gameObject());
        tree.c = Group("C", tree.g->gameObject());
        tree.away = Node("Away");
        Update();
        // The first rebuild records the subtrees.
        const Ref<RectTransform> root = Rect(tree.g);
        LayoutRebuilder::MarkLayoutForRebuild(root);
        Update();
        // Moving an unrelated object is enough. It leaves G's own tree as it was, so both variants
        // walk the same nodes and differ only in where the walk gets its list.
        if (!kept)
            SetParent(Node("Elsewhere"), tree.away);
        // Checks the premise of the comparison. If both runs started from kept subtrees, or
        // neither did, equal logs would prove nothing.
        EXPECT_EQ(LayoutSubtree::Kept(root, LayoutComponentCache::kElements) != nullptr, kept);
        EXPECT_EQ(LayoutSubtree::Kept(root, LayoutComponentCache::kControllers) != nullptr, kept);

        bool armed = true;
        // Captures locals of this call by reference, so the components holding the action must be
        // destroyed before the function returns.
        auto once = [&] {
            if (std::exchange(armed, false))
                change(tree);
        };
        // Calculating visits l, A, B, C, G, so the change comes at the first call for kDeeper, the
        // second for kUpper and the fourth for kLast. Placing visits G, A, B, C: first for kUpper,
        // second for kDeeper, fourth for kLast. Only horizontal callbacks are used, so both
        // vertical passes still follow the change.
        if (when.who == Who::kLast)
            (when.placing ? tree.c->onSetHorizontal : tree.c->onCalculateHorizontal) = once;
        else if (when.placing)
            (when.who == Who::kDeeper ? tree.a : tree.g)->onSetHorizontal = once;
        else
            (when.who == Who::kDeeper ? tree.l.Get() : tree.a.Get())->onCalculateHorizontal = once;
        LayoutRebuilder::MarkLayoutForRebuild(root);
        std::string log = Update();
        LayoutRebuilder::MarkLayoutForRebuild(root);
        log += "| " + Update();
        DivivUvozev::Object::DestroyImmediate(tree.g->gameObject());
        DivivUvozev::Object::DestroyImmediate(tree.away);
        // Destroying the trees can queue work too; it is spent here so that the next call starts
        // with an empty queue.
        Update();
        return log;
    }
};

TEST_F(KeptSubtreeTest, AKeptSubtreeWalksAsAFreshWalkThroughChangesDuringAPass)
{
    struct Case { const char* name; Change change; bool whilePlacing; };
    const Case cases[] = {
        {"nothing changes", [](Tree&) {}, false},
        {"a later sibling's group switched off", [](Tree& t) { t.b->set_enabled(false); }, false},
        {"a later sibling deactivated", [](Tree& t) { t.c->gameObject()->SetActive(false); }, false},
        {"a later sibling destroyed", [](Tree& t) { DivivUvozev::Object::DestroyImmediate(t.b->gameObject()); }, false},
        {"an element added to a later sibling",
         [](Tree& t) { t.c->gameObject()->AddComponent<FixedElement>()->label = "x"; }, false},
        {"an element on a new last child",
         [this](Tree& t) { NewRectObject("E", t.g->gameObject())->AddComponent<FixedElement>()->label = "E"; }, false},
        {"a component added elsewhere", [](Tree& t) { t.away->AddComponent<FixedElement>()->label = "far"; }, false},
        {"a later sibling moved away", [this](Tree& t) { SetParent(t.c->gameObject(), t.away); }, false},
        {"a group added under a child while placing",
         [this](Tree& t) {
             // The group is added below C while the tree is being placed, so a descent working
             // from a list recorded earlier has to notice a node that was not in it.
             Ref<TestGroup> d = NewRectObject("D", t.c->gameObject())->AddComponent<TestGroup>();
             d->label = "D";
         },
         true},
        {"the last child moved to the front while placing", [](Tree& t) { Rect(t.c)->SetAsFirstSibling(); }, true},
        {"a child's group switched off while placing", [](Tree& t) { t.a->set_enabled(false); }, true},
    };
    for (const Case& test : cases)
    {
        // The same change is run from three places in the walk, because it matters whether the
        // node it touches is still ahead, is the one being called, or has been passed.
        for (const Who who : {Who::kUpper, Who::kDeeper, Who::kLast})
        {
            // The run from scratch supplies the expected text, so a case needs no log written out
            // by hand.
            const std::string fresh = RebuildWith(false, test.change, {test.whilePlacing, who});
            const std::string kept = RebuildWith(true, test.change, {test.whilePlacing, who});
            // Indexed by the enum's value, so the order here must follow that of Who.
            const char* const whose[] = {"an upper node", "a node one level down", "the last child"};
            EXPECT_EQ(kept, fresh) << test.name << " (run by " << whose[int(who)] << ")";
        }
    }
    // Pins the actual text for one kept run. The comparisons above only show that the two kinds of
    // walk agree, which they would also do if both had the same wrong order.
    EXPECT_EQ(RebuildWith(true, [](Tree&) {}, {false, Who::kUpper}),
              "calcH:l calcH:A calcH:B calcH:C calcH:G setH:G setH:A setH:B setH:C "
              "calcV:l calcV:A calcV:B calcV:C calcV:G setV:G setV:A setV:B setV:C "
              "| calcH:l calcH:A calcH:B calcH:C calcH:G setH:G setH:A setH:B setH:C "
              "calcV:l calcV:A calcV:B calcV:C calcV:G setV:G setV:A setV:B setV:C ");
    EXPECT_EQ(Console(), "");
}

// More roots than subtrees are kept: each rebuild still walks its own root.
TEST_F(LayoutTest, ManyRootsRebuiltInTurnEachWalkTheirOwnSubtree)
{
    std::vector<Ref<TestGroup>> roots;
    for (int i = 0; i < 40; ++i)
    {
        roots.push_back(Group(("R" + std::to_string(i)).c_str()));
        Ref<TestGroup> inner = Group(("I" + std::to_string(i)).c_str(), roots.back()->gameObject());
    }
    Update();
    // The second round comes back to each root after 39 others have been rebuilt, when its own
    // subtree may have been pushed out by theirs.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 40; ++i)
        {
            const std::string r = "R" + std::to_string(i), inner = "I" + std::to_string(i);
            // One root is marked per update, so the log must name just that pair. For i = 3 it
            // begins with calcH:I3 calcH:R3 setH:R3 setH:I3; another number would mean that a
            // different root's subtree was used.
            LayoutRebuilder::MarkLayoutForRebuild(Rect(roots[size_t(i)]));
            EXPECT_EQ(Update(), "calcH:" + inner + " calcH:" + r + " setH:" + r + " setH:" + inner + " calcV:" + inner + " calcV:" +
                                    r + " setV:" + r + " setV:" + inner + " ")
                << "round " << round << " root " << i;
        }
}
} // namespace UITesting

namespace UITesting
{
// Each rect reaches its own kept answers: while the cache's table grows
// past its first size (moving every entry), and after the cache is reset.
TEST_F(LayoutTest, EveryRectAnswersItsOwnSizeAsTheCacheGrowsAndIsReset)
{
    std::vector<Ref<RectTransform>> rects;
    for (int i = 0; i < 300; ++i)
    {
        Ref<DivivUvozev::GameObject> object = Node("N");
        // The preferred width equals the index, so an answer taken from another rect's entry gives
        // a different number.
        Element(object, "e")->sizes[1] = float(i);
        rects.push_back(Rect(object));
    }
    // Counts the wrong answers rather than expecting each one, so a broken table gives one failure
    // with a total instead of hundreds.
    auto mismatches = [&] {
        int wrong = 0;
        for (size_t i = 0; i < rects.size(); ++i)
            wrong += LayoutUtility::GetPreferredWidth(rects[i]) != float(i);
        return wrong;
    };
    // The first round fills the table as it grows; the second reads it.
    EXPECT_EQ(mismatches(), 0);
    EXPECT_EQ(mismatches(), 0);
    // Drops the kept answers while the rects live on, so each must be looked up and stored anew.
    LayoutComponentCache::ResetStatics();
    // A few first, so the new table places them elsewhere than the old one did.
    for (size_t i = rects.size(); i-- > rects.size() - 20;)
        EXPECT_EQ(LayoutUtility::GetPreferredWidth(rects[i]), float(i));
    // The loop above asked rects 299 down to 280. This round reads those twenty back and adds the
    // other 280, making the new table grow with a different order of entries.
    EXPECT_EQ(mismatches(), 0);
    EXPECT_EQ(mismatches(), 0);
}
} // namespace UITesting
