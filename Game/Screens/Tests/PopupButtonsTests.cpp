// The popup buttons' dispatcher: which object names it knows, and the
// promotion button, which opens only a web address from the preferences.
#include <string>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Game/Screens/PopupButton.h"
#include "Game/Screens/popUpsSc.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "Platform/Application/OpenURL.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using Action = popUpsSc::ButtonAction;
using System::String;

// The lookup works on the bare name, so the whole table runs without an object or a frame.
TEST(PopupButtonNames, TheButtonsObjectNameChoosesItsAction)
{
    // Names must match exactly, case included: "goButton" gives Go, while "GoButton" and
    // "goButton(Clone)" fall through to None, as does an empty name.
    const std::pair<const char*, Action> cases[] = {
        {"FeedbackContinueButton", Action::Go}, {"goButton", Action::Go},      {"DL3_Promotion", Action::Promotion},
        {"toMapBtn", Action::ToMap},            {"resumeButton", Action::Resume}, {"replayButton", Action::Replay},
        {"howToPlayButton", Action::HowToPlay}, {"GoButton", Action::None},     {"goButton(Clone)", Action::None},
        {"", Action::None}};
    for (const auto& [name, action] : cases)
        EXPECT_EQ(popUpsSc::ActionOf(name), action) << '"' << name << '"';
}

TEST(PopupButtonNames, OnlyWebAddressesCountAsPromotionLinks)
{
    // The scheme is matched without regard to case, something must follow the two slashes, and
    // nothing is trimmed, so one leading space turns a good address down.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/next", true}, {"HTTP://example.org", true}, {"http://", false},
        {"https://", false},                {"", false},                  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},     {"mailto:a@b.c", false},      {" https://example.org", false}};
    for (const auto& [url, web] : cases)
        EXPECT_EQ(popUpsSc::IsWebAddress(url), web) << '"' << url << '"';
}

class PopupButtonsTest : public KitPlayerTest
{
};

TEST_F(PopupButtonsTest, ThePromotionButtonOpensTheStoredWebAddressAndDropsAnythingElse)
{
    // The object's name selects the action, so it has to be the promotion name. The frame lets the
    // component start before the first message reaches it.
    Ref<DivivUvozev::GameObject> button = DivivUvozev::GameObject::New(String::New("DL3_Promotion"));
    button->AddComponent<popUpsSc>();
    StepFrames(1);
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/next-game", true}, {"file:///etc/passwd", false}, {"", false}};
    for (const auto& [link, opened] : cases)
    {
        // The link is stored after the component has started and changes with each pass, so the
        // click has to read the preferences anew each time.
        ZQUPlayerPrefsWrapperSc::SetValue(String::New("Dusklark3_LinkIOS"), String::New(link));
        // Opened addresses pile up over the passes, so a case is judged by growth: one more entry
        // for the web address, none for the file link or the empty one.
        const size_t before = GetOpenedURLs().size();
        button->SendMessage(String::New("OnMouseUpAsButton"));
        ASSERT_EQ(GetOpenedURLs().size(), before + (opened ? 1 : 0)) << link;
        if (opened)
        {
            EXPECT_EQ(GetOpenedURLs().back(), link);
        }
    }
}

TEST_F(PopupButtonsTest, ACloseButtonShrinksAPopupThatCanOrDestroysItAndLiftsTheCanvasBlock)
{
    for (bool shrinks : {true, false})
    {
        Ref<DivivUvozev::GameObject> block = DivivUvozev::GameObject::New(String::New("UGUIBlock"));
        Ref<DivivUvozev::GameObject> popup = DivivUvozev::GameObject::New(String::New("Popup"));
        if (shrinks)
            popup->AddComponent<PopUpInOutSc>();
        Ref<ClosePopupButton> close = DivivUvozev::GameObject::New(String::New("close"))->AddComponent<ClosePopupButton>();
        close->containingPopup = popup;
        // Growing takes under 30 frames, so after 40 the close meets a fully grown popup.
        StepFrames(40);
        close->gameObject()->SendMessage(String::New("OnMouseUpAsButton"));
        // No frame has passed since the message, so the block must be lifted inside the click
        // itself, not when the popup is gone.
        EXPECT_FALSE(block->activeSelf()) << shrinks;
        StepFrames(1);
        EXPECT_EQ(popup.IsNull(), !shrinks) << (shrinks ? "still shrinking" : "destroyed at once");
        StepFrames(30);
        EXPECT_TRUE(popup.IsNull()) << shrinks;
        // The close only deactivated the block; destroying it leaves the next pass with just its
        // own "UGUIBlock".
        DivivUvozev::Object::Destroy(block);
    }
}

TEST_F(PopupButtonsTest, TheCompletedPopupShowsTheLevelNumberCountedFromOne)
{
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(String::New("LevelNumber"));
    Ref<DivivUvozev::TextMesh> text = holder->AddComponent<DivivUvozev::TextMesh>();
    holder->AddComponent<PopUpCompletedLevelTextSc>();
    StepFrames(1);
    // No level is set in this test, so it relies on the current level index being 0, which is
    // shown as 0 + 1.
    EXPECT_EQ(KitText::Of(text->text()), "1") << "level index 0";
}
} // namespace
