/*
 * Checks the listener lists of objects: linked entries of a callback and a user pointer, counted
 * by the ObjectEventManager that hands them out. The caller holds the head, and AddEvent and
 * RemoveEvent return the new head, which must be stored back. Listeners may remove entries, or
 * destroy the sending object, while InvokeEvent is walking the list, and removed entries must not
 * be called any more. The fixture tests drive the manager directly; the ObjectEvents tests go
 * through Object and its teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/ObjectEventManager.h"

namespace
{
// One listener: records its calls and may act on the list while being called.
struct Listener
{
    std::string name;
    std::vector<std::string>* log = nullptr;
    ObjectEventManager* manager = nullptr;
    ObjectEventEntry** head = nullptr;
    Listener* removeOnCall = nullptr;
    bool removeAllOnCall = false;

    static void Call(void* user, Object*, int kind)
    {
        auto* self = static_cast<Listener*>(user);
        self->log->push_back(self->name + ":" + std::to_string(kind));
        // The walk that called this listener is still running while the list changes under it. The
        // new head is written back through the pointer, because removing the first entry moves it.
        if (self->removeOnCall)
            *self->head = self->manager->RemoveEvent(*self->head, &Listener::Call, self->removeOnCall);
        if (self->removeAllOnCall)
        {
            self->manager->RemoveEvents(*self->head);
            *self->head = nullptr;
        }
    }
};

class EventList : public ::testing::Test
{
protected:
    Listener& Add(const std::string& name)
    {
        // Entries keep the listener's address, so it lives behind a unique_ptr and stays put when
        // the vector grows.
        listeners.push_back(std::make_unique<Listener>(Listener{name, &log, &manager, &head}));
        head = manager.AddEvent(&Listener::Call, listeners.back().get(), head);
        return *listeners.back();
    }

    ObjectEventManager manager;
    ObjectEventEntry* head = nullptr;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Listener>> listeners;
};
} // namespace

TEST_F(EventList, NewEntriesGoToTheFrontAndRemovalTakesTheFirstMatch)
{
    Listener& a = Add("a");
    Add("b");
    head = manager.AddEvent(&Listener::Call, &a, head); // a again, now first
    manager.InvokeEvent(head, nullptr, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:0"}));

    // Two entries match a; the one nearer the front goes, which turns a, b, a into b, a.
    head = manager.RemoveEvent(head, &Listener::Call, &a);
    log.clear();
    manager.InvokeEvent(head, nullptr, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1"}));
    EXPECT_TRUE(ObjectEventManager::HasEvent(head, &Listener::Call, &a));

    int other = 0;
    EXPECT_EQ(manager.RemoveEvent(head, &Listener::Call, &other), head); // no match: unchanged
    EXPECT_EQ(manager.RemoveEvent(nullptr, &Listener::Call, &a), nullptr);
    EXPECT_EQ(manager.GetAllocatedEntryCount(), 2u);
}

TEST_F(EventList, RemovingTheHeadAnswersTheSecondEntry)
{
    Add("a");
    Listener& b = Add("b");
    ObjectEventEntry* second = head->next;
    EXPECT_EQ(manager.RemoveEvent(head, &Listener::Call, &b), second);
}

TEST_F(EventList, CallbacksMayRemoveThemselvesOthersOrEverythingDuringTheWalk)
{
    struct Case
    {
        const char* what;
        int remover;          // index of the listener that acts (0 = first called)
        int target;           // listener it removes, -1 = the whole list
        std::vector<std::string> expected;
        size_t remaining;
    };
    // New entries go to the front, so adding a, b, c gives the call order c, b, a, and the numbers
    // count along that order. In the third case b (1) removes a (2) before its turn: the log stops
    // at b:2 and two entries remain.
    const Case cases[] = {
        {"itself", 0, 0, {"c:2", "b:2", "a:2"}, 2},
        {"the next one", 0, 1, {"c:2", "a:2"}, 2},
        {"the last one", 1, 2, {"c:2", "b:2"}, 2},
        {"every entry", 0, -1, {"c:2"}, 0},
    };
    for (const Case& c : cases)
    {
        listeners.clear();
        log.clear();
        head = nullptr;
        Listener& a = Add("a");
        Listener& b = Add("b");
        Listener& cc = Add("c");
        Listener* order[] = {&cc, &b, &a}; // call order
        if (c.target < 0)
            order[c.remover]->removeAllOnCall = true;
        else
            order[c.remover]->removeOnCall = order[c.target];
        manager.InvokeEvent(head, nullptr, kWillDestroyEvent);
        EXPECT_EQ(log, c.expected) << c.what;
        // Afterwards the removed entries are really gone.
        log.clear();
        // The second walk is only meant to count survivors, so the listeners must not act again.
        for (Listener* l : order)
            l->removeOnCall = nullptr, l->removeAllOnCall = false;
        manager.InvokeEvent(head, nullptr, 0);
        EXPECT_EQ(log.size(), c.remaining) << c.what;
        manager.RemoveEvents(head);
        EXPECT_EQ(manager.GetAllocatedEntryCount(), 0u) << c.what;
    }
}

TEST_F(EventList, PoolReusesBlocksAcrossBubbles)
{
    // A null user works here because the list is never invoked; Listener::Call would dereference
    // it.
    for (int i = 0; i < 1000; ++i)
        head = manager.AddEvent(&Listener::Call, nullptr, head);
    EXPECT_EQ(manager.GetAllocatedEntryCount(), 1000u);
    manager.RemoveEvents(head);
    head = nullptr;
    EXPECT_EQ(manager.GetAllocatedEntryCount(), 0u);
}

namespace
{
std::vector<int> gSeenKinds;
void DestroySenderOnVisible(void*, Object* sender, int kind)
{
    gSeenKinds.push_back(kind);
    // Teardown calls this listener again with kWillDestroyEvent, and the test on kind keeps it
    // from destroying the sender a second time.
    if (kind == kBecameVisibleEvent)
        DestroySingleObject(sender);
}
void Record(void*, Object*, int kind) { gSeenKinds.push_back(kind); }
} // namespace

TEST(ObjectEvents, ObjectDestroyedByItsOwnListenerIsSafe)
{
    Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    int id = object->GetInstanceID();
    gSeenKinds.clear();
    object->AddEvent(&Record, nullptr);
    // Added last, so called first. Visible (0) reaches it alone; destroying the object then sends
    // 2 to both listeners, and Record never gets a 0, which gives 0, 2, 2.
    object->AddEvent(&DestroySenderOnVisible, nullptr);
    size_t before = GetObjectEventManager().GetAllocatedEntryCount();
    object->InvokeEvent(kBecameVisibleEvent); // the first listener destroys the object
    // Teardown told both listeners; the interrupted walk called nothing more.
    EXPECT_EQ(gSeenKinds, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    EXPECT_EQ(GetObjectEventManager().GetAllocatedEntryCount(), before - 2);
}

TEST(ObjectEvents, ObjectWrappersAddRemoveAndQuery)
{
    Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    int user = 0;
    object->AddEvent(&Record, &user);
    object->AddEvent(&Record, &user);
    object->RemoveEvent(&Record, &user);
    // The same pair may be registered twice, and RemoveEvent takes out one of them, so one is left
    // here.
    EXPECT_TRUE(object->HasEvent(&Record, &user));
    gSeenKinds.clear();
    object->InvokeEvent(kAnimatorEvent);
    EXPECT_EQ(gSeenKinds, (std::vector<int>{3}));
    object->RemoveEvent(&Record, &user);
    EXPECT_FALSE(object->HasEvent(&Record, &user));
}

namespace
{
int gTeardownCalls = 0;
void DestroySenderAgain(void*, Object* sender, int kind)
{
    // Counts each call, so a second teardown started by the nested destroy would show up as 2.
    ++gTeardownCalls;
    if (kind == kWillDestroyEvent)
        DestroySingleObject(sender); // already going: must not free it twice
}
} // namespace

TEST(ObjectEvents, TeardownListenerDestroyingItsSenderAgainIsIgnored)
{
    Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    int id = object->GetInstanceID();
    gTeardownCalls = 0;
    object->AddEvent(&DestroySenderAgain, nullptr);
    DestroySingleObject(object);
    EXPECT_EQ(gTeardownCalls, 1);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
