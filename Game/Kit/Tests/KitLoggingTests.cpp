// The level-gated log facade and the direct-children switch.
#include "Game/Kit/Debug.h"
#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUToggleLogBtn.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using Brenvik::Ruvov::Debug;
using Brenvik::Ruvov::Game::ZQUToggleLogBtn;
using DivivUvozev::As;
using DivivUvozev::GameObject;
using System::String;
using Strings = std::vector<std::string>;

// Adds nothing to the base; it only gives these tests a suite name of their own.
class KitLoggingTest : public KitPlayerTest
{
};

// A kind passes when it is at least as severe as the level, so WARNING drops only plain logs.
// Values outside the named range act like the nearest end: -5 lets everything through, as LOG
// does, and 9 nothing, as NONE does.
TEST_F(KitLoggingTest, EachLevelLetsThroughItsKindsAndTheMoreSevereOnes)
{
    struct Case
    {
        int32_t level;
        Strings logged;
    };
    const Case cases[] = {
        {-5, {"log", "warning", "error", "exception"}},
        {Debug::LOG, {"log", "warning", "error", "exception"}},
        {Debug::WARNING, {"warning", "error", "exception"}},
        {Debug::ERROR, {"error", "exception"}},
        {Debug::NONE, {}},
        {9, {}},
    };
    for (const Case& c : cases)
    {
        Debug::set_LogLevel(c.level);
        // Cleared after the level is set, so only the four calls below can add messages.
        ClearLog();
        Debug::Log(String::New("log"));
        Debug::LogWarning(String::New("warning"));
        Debug::LogError(String::New("error"));
        Debug::LogException(ScriptRuntime::NewException<System::Exception>("exception"));
        // Reduces each message to the first kind word found in it, because an exception's message
        // holds more than the text given. The break counts a message once, and the list keeps the
        // order of logging.
        Strings kinds;
        for (const std::string& message : Messages())
            for (const char* kind : {"log", "warning", "error", "exception"})
                if (message.find(kind) != std::string::npos)
                {
                    kinds.push_back(kind);
                    break;
                }
        EXPECT_EQ(kinds, c.logged) << c.level;
    }
}

// With the gate closed, a null message or context is never touched and so cannot raise; with it
// open, the same nulls do. Assert is outside the gate: false raises even at NONE, and true does
// not raise at LOG.
TEST_F(KitLoggingTest, AClosedGateEvaluatesNothingWhileAnOpenOneRaisesForNulls)
{
    Debug::set_LogLevel(Debug::NONE);
    EXPECT_EQ(Raised([] { Debug::Log(nullptr); }), "");
    EXPECT_EQ(Raised([] { Debug::Log(String::New("m"), nullptr); }), "");
    EXPECT_EQ(Raised([] { Debug::LogError(nullptr, nullptr); }), "");
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(Raised([] { Debug::Assert(false); }), "");  // the level plays no part
    Debug::set_LogLevel(Debug::LOG);
    EXPECT_EQ(Raised([] { Debug::Log(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Raised([] { Debug::LogWarning(String::New("m"), nullptr); }).rfind("System.NullReferenceException", 0),
              0u);
    EXPECT_EQ(Raised([] { Debug::Assert(true); }), "");
}

// The line is the context's full type name, a dot and the message, so the object's name "Button"
// does not appear. Assert raises with an empty message, which leaves the text ending in a colon
// and a space.
TEST_F(KitLoggingTest, AContextWritesItsTypesNameNeverItsOwn)
{
    Ref<GameObject> context = GameObject::New(String::New("Button"));
    Debug::Log(String::New("tapped"), context);
    EXPECT_EQ(Messages(), Strings{"DivivUvozev.GameObject.tapped"});
    EXPECT_EQ(Raised([] { Debug::Assert(false); }), "System.Exception: ");
}

// Only a stored 0 survives the wake; a missing key and the values 1, 2 and 3 all become ERROR, and
// the result is written back to the preferences. The sprite shows exactly while the level is LOG.
TEST_F(KitLoggingTest, TheToggleWakesAtErrorsOnlyUnlessEverythingWasStored)
{
    struct Case
    {
        int32_t stored;  // -1: no key
        int32_t afterWake;
        bool shown;
    };
    const Case cases[] = {{-1, Debug::ERROR, false}, {0, Debug::LOG, true}, {1, Debug::ERROR, false},
                          {2, Debug::ERROR, false}, {3, Debug::ERROR, false}};
    for (const Case& c : cases)
    {
        // Clears the key the previous case wrote, without which the -1 case would find a stored
        // level.
        DivivUvozev::PlayerPrefs::DeleteAll();
        if (c.stored >= 0)
            DivivUvozev::PlayerPrefs::SetInt(String::New("LogLevel"), c.stored);
        Ref<GameObject> button = GameObject::New(String::New("LogToggle"));
        // Added before the toggle because the toggle's Awake runs inside AddComponent and already
        // needs the sprite.
        Ref<DivivUvozev::SpriteRenderer> sprite =
            As<DivivUvozev::SpriteRenderer>(button->AddComponent(String::New("SpriteRenderer")));
        Ref<ZQUToggleLogBtn> toggle = button->AddComponent<ZQUToggleLogBtn>();
        EXPECT_EQ(Debug::LogLevel(), c.afterWake) << c.stored;
        // The default of -1 would show up if the wake had not stored the level.
        EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(String::New("LogLevel"), -1), c.afterWake) << c.stored;
        EXPECT_EQ(sprite->enabled(), c.shown) << c.stored;
        toggle->OnMouseUpAsButton();  // a tap flips between 0 and 2
        // For a stored 1, the toggle wakes at ERROR with the sprite hidden, and one tap gives LOG
        // with the sprite shown.
        EXPECT_EQ(Debug::LogLevel(), c.afterWake == Debug::LOG ? Debug::ERROR : Debug::LOG) << c.stored;
        EXPECT_EQ(sprite->enabled(), !c.shown) << c.stored;
    }
}

TEST_F(KitLoggingTest, AToggleWithoutASpriteRaisesAfterStoringTheLevel)
{
    // Its Awake raises inside AddComponent, after storing the level.
    Ref<ZQUToggleLogBtn> toggle = GameObject::New(String::New("Bare"))->AddComponent<ZQUToggleLogBtn>();
    EXPECT_EQ(Debug::LogLevel(), Debug::ERROR);
    // AddComponent still hands back the toggle although its Awake raised, so it can be tapped. The
    // tap changes and stores the level before it reaches the missing sprite, so the new level
    // stays in spite of the exception.
    EXPECT_EQ(Raised([&] { toggle->OnMouseUpAsButton(); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Debug::LogLevel(), Debug::LOG);
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetInt(String::New("LogLevel"), -1), Debug::LOG);
}

// activeSelf reads an object's own flag, not its parents', so the grandchild still reports true
// while its parent A is switched off.
TEST_F(KitLoggingTest, SetChildrenActiveSwitchesTheDirectChildrenOnly)
{
    Ref<GameObject> parent = GameObject::New(String::New("Parent"));
    std::vector<Ref<GameObject>> children;
    for (const char* name : {"A", "B", "C"})
    {
        children.push_back(GameObject::New(String::New(name)));
        children.back()->transform()->SetParent(parent->transform());
    }
    Ref<GameObject> grandchild = GameObject::New(String::New("Grandchild"));
    grandchild->transform()->SetParent(children[0]->transform());
    GameObjectExtensions::SetChildrenActive(parent, false);
    for (const Ref<GameObject>& child : children)
        EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(grandchild->activeSelf());
    GameObjectExtensions::SetChildrenActive(parent, true);
    EXPECT_TRUE(children[2]->activeSelf());
    // The reference outlives the destroyed object, so this covers a dead parent as well as a null
    // one; both calls must return without raising.
    GameObject::DestroyImmediate(parent);
    GameObjectExtensions::SetChildrenActive(parent, false);  // destroyed: nothing
    GameObjectExtensions::SetChildrenActive(nullptr, false);
}
} // namespace
