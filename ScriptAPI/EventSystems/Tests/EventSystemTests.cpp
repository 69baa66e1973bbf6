// The event system hub: selection with its guard, choosing the active
// module, the raycaster registry and the sort order of raycast hits.
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::EventSystem;
using DivivUvozev::EventSystems::RaycasterManager;
using DivivUvozev::EventSystems::RaycastResult;

// Leaves the hit's module unset, since FixedRaycaster fills it in when it answers. The whole sort
// key is passed in, so a test can make two hits differ in just the value it is about.
RaycastResult Hit(const Ref<DivivUvozev::GameObject>& object, int32_t layer, int32_t order, int32_t depth, float distance, float index)
{
    RaycastResult hit;
    hit.set_gameObject(object);
    hit.sortingLayer = layer;
    hit.sortingOrder = order;
    hit.depth = depth;
    hit.distance = distance;
    hit.index = index;
    return hit;
}
} // namespace

// The two objects stand outside the canvas and carry no graphic; selection events are sent to them
// directly and need no raycast.
class EventSystemTest : public EventTest
{
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        AddEventSystem();
        first = NewGameObject("First");
        second = NewGameObject("Second");
        firstHandler = first->AddComponent<PlainHandler>();
        firstHandler->label = "first";
        second->AddComponent<PlainHandler>()->label = "second";
    }
    // The order of calls matters, because modules are considered in the order they were added. A
    // module with wants set to false can still become active as the fallback.
    Ref<ScriptedModule> AddModule(const char* label, bool wants)
    {
        Ref<ScriptedModule> module = system->gameObject()->AddComponent<ScriptedModule>();
        module->label = label;
        module->wantsActivation = wants;
        return module;
    }
    // Joins the names in list order, each followed by a space, so one string comparison checks
    // both the order and the number of hits.
    std::string Names(Ref<DivivUvozev::EventSystems::RaycastResultList> results)
    {
        std::string names;
        for (const RaycastResult& hit : *results)
            names += hit.gameObject()->name()->ToUTF8() + " ";
        return names;
    }

    Ref<DivivUvozev::GameObject> first, second;
    Ref<PlainHandler> firstHandler;
};

TEST_F(EventSystemTest, SelectingSendsDeselectThenSelectAndNothingForTheSameObject)
{
    system->SetSelectedGameObject(first);
    EXPECT_EQ(EventLog::text, "first:select ");
    system->SetSelectedGameObject(first);
    // The log is not cleared between the steps, so an unchanged string proves that selecting the
    // same object again sent nothing.
    EXPECT_EQ(EventLog::text, "first:select ");
    system->SetSelectedGameObject(second);
    // The old object hears its deselect before the new one hears its select.
    EXPECT_EQ(EventLog::text, "first:select first:deselect second:select ");
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(EventLog::text, "first:select first:deselect second:select second:deselect ");
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, SelectingFromInsideASelectHandlerIsRefused)
{
    // Makes the handler ask for second while the selection of first is still being announced.
    firstHandler->selectOnSelect = second;
    system->SetSelectedGameObject(first);
    EXPECT_EQ(system->currentSelectedGameObject().Get(), first.Get());
    EXPECT_EQ(EventLog::text, "first:select ");
    EXPECT_EQ(ConsoleCount("Attempting to select Second"), 1u);
    EXPECT_EQ(ConsoleCount("while already selecting an object."), 1u);
    // The guard has to be lifted again after the refused attempt, or every later selection would
    // be refused as well.
    EXPECT_FALSE(system->alreadySelecting());
}

TEST_F(EventSystemTest, TheEarlierOfTwoWillingModulesWinsAndTheSwitchFrameProcessesNothing)
{
    Ref<ScriptedModule> a = AddModule("a", true);
    Ref<ScriptedModule> b = AddModule("b", true);
    RunFrame();
    // The frame that changes the module only activates it; processing starts with the next frame.
    // b is willing too but comes second.
    EXPECT_EQ(EventLog::text, "a:activate ");
    EXPECT_EQ(system->currentInputModule().Get(), a.Get());
    RunFrame();
    EXPECT_EQ(EventLog::text, "a:activate a:process ");

    EventLog::text.clear();
    a->wantsActivation = false;
    RunFrame();
    // The old module is deactivated before the new one is activated, and neither processes in this
    // frame.
    EXPECT_EQ(EventLog::text, "a:deactivate b:activate ");
    RunFrame();
    EXPECT_EQ(EventLog::text, "a:deactivate b:activate b:process ");
}

TEST_F(EventSystemTest, WithNoWillingModuleTheFirstSupportedOneBecomesActive)
{
    Ref<ScriptedModule> unsupported = AddModule("u", false);
    // Can be set after the component is added, because the choice is made only when a frame runs.
    unsupported->supported = false;
    Ref<ScriptedModule> idle = AddModule("i", false);
    RunFrame();
    EXPECT_EQ(system->currentInputModule().Get(), idle.Get());
    RunFrame();
    // The unsupported module is passed over although it was added first. The idle one never asks
    // for activation, yet it stays active and processes in the second frame.
    EXPECT_EQ(EventLog::text, "i:activate i:process ");
}

TEST_F(EventSystemTest, WithoutAModuleNoPointerIsOverAnything)
{
    EXPECT_FALSE(system->IsPointerOverGameObject());
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
    EXPECT_EQ(system->ToString()->ToUTF8(), "<b>Selected:</b>\n\n\nNo module\n");
}

TEST_F(EventSystemTest, OnlyTheFirstEnabledSystemIsCurrent)
{
    Ref<EventSystem> other = NewGameObject("Other")->AddComponent<EventSystem>();
    // Enabling a second system does not replace the one that is already current.
    EXPECT_EQ(EventSystem::current().Get(), system.Get());
    system->set_enabled(false);
    // The place is left empty rather than handed to the other enabled system, which becomes
    // current only when it is enabled anew.
    EXPECT_EQ(EventSystem::current(), nullptr);
    other->set_enabled(false);
    other->set_enabled(true);
    EXPECT_EQ(EventSystem::current().Get(), other.Get());
    // TearDown deactivates only the system held in the fixture's member, so this one is switched
    // off here.
    other->gameObject()->SetActive(false);
}

// Hits of one raycaster sort by layer, order and depth (greatest first),
// then distance and index (smallest first).
TEST_F(EventSystemTest, HitsOfOneRaycasterSortByLayerOrderDepthDistanceThenIndex)
{
    // Keeps the canvas's own raycaster from adding hits to the list.
    raycaster->set_enabled(false);
    Ref<FixedRaycaster> fixed = NewGameObject("Raycaster")->AddComponent<FixedRaycaster>();
    const char* names[] = {"far", "near", "later", "deeper", "ordered", "layered"};
    std::vector<Ref<DivivUvozev::GameObject>> objects;
    for (const char* name : names)
        objects.push_back(NewGameObject(name));
    // Each hit should win by a single key: layered by layer 2, ordered by order 3, deeper by depth
    // 5. Then near beats far by distance, 1 against 9, despite its larger index, and far beats
    // later by index, 0 against 1.
    fixed->hits = {Hit(objects[0], 0, 0, 0, 9, 0), Hit(objects[1], 0, 0, 0, 1, 2), Hit(objects[2], 0, 0, 0, 9, 1),
                   Hit(objects[3], 0, 0, 5, 9, 3), Hit(objects[4], 0, 3, 0, 9, 4), Hit(objects[5], 2, 0, 0, 9, 5)};
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    system->RaycastAll(MakeRef<DivivUvozev::EventSystems::PointerEventData>(system), results);
    EXPECT_EQ(Names(results), "layered ordered deeper near far later ");
}

TEST_F(EventSystemTest, RaycasterPrioritiesOutrankTheSortingLayer)
{
    raycaster->set_enabled(false);
    Ref<FixedRaycaster> low = NewGameObject("Low")->AddComponent<FixedRaycaster>();
    Ref<FixedRaycaster> high = NewGameObject("High")->AddComponent<FixedRaycaster>();
    // This hit leads in layer, order and depth, so it can lose only through the raycasters'
    // priorities.
    low->hits = {Hit(NewGameObject("lowHit"), 9, 9, 9, 0, 0)};
    high->hits = {Hit(NewGameObject("highHit"), 0, 0, 0, 0, 0)};
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    auto data = MakeRef<DivivUvozev::EventSystems::PointerEventData>(system);

    high->sortPriority = 1;
    system->RaycastAll(data, results);
    EXPECT_EQ(Names(results), "highHit lowHit ");
    // Back to the default, so the sort priorities tie and the render priority decides.
    high->sortPriority = INT32_MIN;
    high->renderPriority = 1;
    // The list still holds the two earlier hits, and the result again has just two names, so
    // RaycastAll empties the list before it collects.
    system->RaycastAll(data, results);
    EXPECT_EQ(Names(results), "highHit lowHit ");
    high->renderPriority = INT32_MIN;
    system->RaycastAll(data, results);
    // With both priorities tied, the hits' own layers count again, 9 against 0.
    EXPECT_EQ(Names(results), "lowHit highHit ");
}

TEST_F(EventSystemTest, ReenablingARaycasterMovesItToTheEndOfTheRegistry)
{
    Ref<FixedRaycaster> other = NewGameObject("Other")->AddComponent<FixedRaycaster>();
    // A reference to the live registry, so the checks below see each change without fetching it
    // again.
    std::vector<Ref<DivivUvozev::EventSystems::BaseRaycaster>>& list = RaycasterManager::GetRaycasters();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), raycaster.Get());
    raycaster->set_enabled(false);
    raycaster->set_enabled(true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Get(), other.Get());
    EXPECT_EQ(list[1].Get(), raycaster.Get());
    // Adding a raycaster that is already listed has no effect; a second entry would make it answer
    // every raycast twice.
    RaycasterManager::AddRaycaster(raycaster);
    EXPECT_EQ(list.size(), 2u);
    other->set_enabled(false);
}
} // namespace UITesting
