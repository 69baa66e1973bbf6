// The SDK singleton's search, creation, duplicate rule and quit rule, on
// the engine booted from a small bundle.
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"

namespace
{
using DivivUvozev::GameObject;
using SdkTests::Lone;
using SdkTests::Other;
using Strings = std::vector<std::string>;

// Awake has already run when AddComponent returns, so a Lone placed while another is recorded
// comes back equal to null.
Ref<Lone> PlaceLone(const char* name) { return GameObject::New(System::String::New(name))->AddComponent<Lone>(); }

// Counts by searching the scene, so asking neither creates an instance nor changes the recorded
// one.
int LoneCount() { return static_cast<int>(DivivUvozev::Object::FindObjectsOfType<Lone>().Length()); }

class ZoltSingletonTest : public SdkPlayerTest
{
};

TEST_F(ZoltSingletonTest, WithoutAnObjectInstanceMakesOneNamedAfterTheClassAndKeepsAnsweringIt)
{
    Ref<Lone> first = Lone::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name()->ToUTF8(), "Lone");
    EXPECT_EQ(LoneCount(), 1);
    EXPECT_EQ(Lone::Instance().Get(), first.Get());
    EXPECT_EQ(LoneCount(), 1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltSingletonTest, APlacedObjectIsRecordedWhenItWakesAndADuplicateDestroysItselfWithoutEndingTheRun)
{
    Ref<Lone> placed = PlaceLone("Placed");
    EXPECT_EQ(Lone::Instance().Get(), placed.Get());
    Ref<Lone> duplicate = PlaceLone("Duplicate");
    EXPECT_EQ(duplicate, nullptr);  // its game object went in its Awake
    EXPECT_EQ(LoneCount(), 1);
    // The duplicate's OnDestroy set the quit flag; its Awake cleared it again.
    EXPECT_EQ(Lone::Instance().Get(), placed.Get());
    EXPECT_EQ(placed->gameObject()->name()->ToUTF8(), "Placed");
}

TEST_F(ZoltSingletonTest, TwoObjectsFoundLogTheErrorAndOneOfThemIsAnsweredWithNoneDestroyed)
{
    PlaceLone("A");
    // Forgets the recorded Lone but leaves the object A in the scene. B then wakes with nothing
    // recorded and does not treat itself as a duplicate.
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();  // a new run: two objects, none recorded
    PlaceLone("B");
    // B recorded itself as it woke. Without this second reset Instance would answer B straight
    // away, and the search that logs the error would not run.
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    ClearLog();
    Ref<Lone> found = Lone::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Messages(), Strings{"[ZoltSingleton] Something went really wrong  - there should never be more than 1 "
                                  "singleton! Reopenning the scene might fix it."});
    EXPECT_EQ(LoneCount(), 2);
    ClearLog();
    // The object found by the search is now the recorded one, so a second call answers it without
    // searching or logging again.
    EXPECT_EQ(Lone::Instance().Get(), found.Get());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltSingletonTest, OnceTheRecordedObjectIsDestroyedInstanceAnswersNullSilentlyForThatTypeOnly)
{
    Ref<Lone> lone = Lone::Instance();
    Ref<Other> other = Other::Instance();
    // DestroyImmediate runs OnDestroy before it returns, so the quit flag of Lone is already set
    // on the next line. An ordinary Destroy would act only later in the frame.
    GameObject::DestroyImmediate(lone->gameObject());
    ClearLog();
    EXPECT_EQ(Lone::Instance(), nullptr);
    EXPECT_EQ(LoneCount(), 0);
    EXPECT_TRUE(Messages().empty());
    // The quit flag is kept per singleton type, so losing Lone leaves Other answering its own
    // object.
    EXPECT_EQ(Other::Instance().Get(), other.Get());
}
} // namespace
