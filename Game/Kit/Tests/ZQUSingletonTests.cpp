// The singleton's search, creation, refusal and log lines, on the engine
// booted from a small bundle.
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitTestClasses.h"
#include "Game/GameImage.h"
#include "ScriptAPI/Core/GameObject.h"

#include <thread>

namespace
{
using DivivUvozev::GameObject;
using KitTests::Keeper;
using KitTests::Probe;
using Strings = std::vector<std::string>;

Ref<Probe> PlaceProbe(const char* name)
{
    return GameObject::New(System::String::New(name))->AddComponent<Probe>();
}

class ZQUSingletonTest : public KitPlayerTest
{
};

TEST_F(ZQUSingletonTest, WithoutAnObjectTheFirstReadCreatesOneThatLaterReadsReturnSilently)
{
    Ref<Probe> first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    const std::string text = first->gameObject()->ToString()->ToUTF8();
    EXPECT_NE(text.find("(singleton) KitTests.Probe"), std::string::npos) << text;
    EXPECT_EQ(Messages(), (Strings{"[Singleton] Instance 'KitTests.Probe Awake",
                                   "[Singleton] An instance of KitTests.Probe is needed in the scene, so '" + text +
                                       "' was created with DontDestroyOnLoad."}));
    // The Awake that the creation ran read Instance and got this component.
    EXPECT_EQ(Probe::seenInAwake.Get(), first.Get());
    ClearLog();
    EXPECT_EQ(Probe::Instance().Get(), first.Get());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZQUSingletonTest, APlacedObjectBecomesTheInstanceWhenItWakes)
{
    Ref<Probe> placed = PlaceProbe("Placed");
    ClearLog();
    EXPECT_EQ(Probe::Instance().Get(), placed.Get());
    EXPECT_TRUE(Messages().empty());
    // A later one that wakes replaces it; the first stays alive.
    Ref<Probe> later = PlaceProbe("Later");
    EXPECT_EQ(Probe::Instance().Get(), later.Get());
    EXPECT_NE(placed, nullptr);
}

TEST_F(ZQUSingletonTest, ASearchThatFindsOneObjectUsesIt)
{
    Ref<Probe> placed = PlaceProbe("Placed");
    ResetGameStatics();  // a new run's statics: the object is there, the instance is not yet known
    ClearLog();
    EXPECT_EQ(Probe::Instance().Get(), placed.Get());
    EXPECT_EQ(Messages(), Strings{"[Singleton] Using instance already created: Placed"});
}

TEST_F(ZQUSingletonTest, TwoObjectsFoundLogTheErrorAndTheFirstFoundWinsWithNoneDestroyed)
{
    Ref<Probe> a = PlaceProbe("A");
    Ref<Probe> b = PlaceProbe("B");
    ResetGameStatics();
    ClearLog();
    Ref<Probe> found = Probe::Instance();
    EXPECT_EQ(Messages(), Strings{"[Singleton] Something went really wrong  - there should never be more than 1 "
                                  "singleton! Reopenning the scene might fix it."});
    EXPECT_EQ(found.Get(), GameObject::FindObjectOfType<Probe>().Get());
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    ClearLog();
    EXPECT_EQ(Probe::Instance().Get(), found.Get());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZQUSingletonTest, AfterADestructionInstanceWarnsAndAnswersNullForThatClassOnly)
{
    Ref<Probe> probe = Probe::Instance();
    Ref<Keeper> keeper = Keeper::Instance();
    ClearLog();
    GameObject::DestroyImmediate(probe->gameObject());
    EXPECT_EQ(Messages(), Strings{"[Singleton] Instance 'KitTests.Probe OnDestroy"});
    ClearLog();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Probe::Instance(), nullptr);
    const std::string warning = "[Singleton] Instance 'KitTests.Probe' already destroyed on application quit. "
                                "Won't create again - returning null.";
    EXPECT_EQ(Messages(), (Strings{warning, warning}));
    EXPECT_EQ(Keeper::Instance().Get(), keeper.Get());
    // A new object of the refused class changes nothing.
    PlaceProbe("Again");
    EXPECT_EQ(Probe::Instance(), nullptr);
}

// The thread that set the instance reads it without counting; another thread
// gets the same object through a copy of its own, which it gives back when it
// ends.
TEST_F(ZQUSingletonTest, AnotherThreadReadsTheSameInstanceThroughACountedCopy)
{
    Ref<Probe> probe = Probe::Instance();
    const int32_t held = probe->GetRefCount();
    EXPECT_EQ(Probe::Instance()->GetRefCount(), held);
    Probe* seen = nullptr;
    int32_t countWhileRead = 0;
    std::thread reader([&] {
        for (int i = 0; i < 2; ++i)  // a second read replaces the thread's copy, it does not add one
        {
            const Ref<Probe>& read = Probe::Instance();
            seen = read.Get();
            countWhileRead = read->GetRefCount();
        }
    });
    reader.join();
    EXPECT_EQ(seen, probe.Get());
    EXPECT_EQ(countWhileRead, held + 1);
    EXPECT_EQ(probe->GetRefCount(), held);
    EXPECT_EQ(Messages().size(), 2u) << "only the creation's two lines";
}

TEST_F(ZQUSingletonTest, AClassThatReplacesOnDestroySearchesAgainAfterItsInstanceIsGone)
{
    Ref<Keeper> first = Keeper::Instance();
    GameObject::DestroyImmediate(first->gameObject());
    ClearLog();
    Ref<Keeper> second = Keeper::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.Get(), first.Get());
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "[Singleton] Instance 'KitTests.Keeper Awake");
}
} // namespace
