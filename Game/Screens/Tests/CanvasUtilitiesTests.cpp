// The canvas's small behaviours in the player: the mute switches with their
// analytics lines and sprites, the how-to-play pages, the HUD counters,
// the never-show mark of a social popup and the sorting of a renderer.
#include <algorithm>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Screens/SocialPopupsController.h"
#include "Game/Screens/SortingOrderUtil.h"
#include "Game/Screens/UGUIHowToPlayBtn.h"
#include "Game/Screens/UGUIMuteMusicBtn.h"
#include "Game/Screens/UGUIMuteSFXBtn.h"
#include "Game/Screens/UpdateHudText.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Sprite;
using System::String;

// Each call makes a new texture and a new sprite, so two results that look alike still differ by
// pointer. The tests below rely on that when they compare Get() instead of pixels.
Ref<Sprite> CanvasSprite()
{
    return Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
}

class CanvasUtilitiesTest : public KitPlayerTest
{
protected:
    // Compares whole messages, so a line that merely contains the text isn't counted.
    size_t Logged(const std::string& line)
    {
        const std::vector<std::string> all = Messages();
        return size_t(std::count(all.begin(), all.end(), line));
    }
};

TEST_F(CanvasUtilitiesTest, TheMuteSwitchesToggleTheirManagerLogTheClickAndSwapTheSprite)
{
    // Each row brings its own make and click because MonoBehaviour has no click method in common
    // for the two buttons. click casts back with an unchecked static_cast, so make and click of
    // one row must name the same class.
    struct Case
    {
        const char* what;
        std::function<Ref<DivivUvozev::MonoBehaviour>(const Ref<GameObject>&, const Ref<Sprite>&)> make;
        std::function<void(const Ref<DivivUvozev::MonoBehaviour>&)> click;
        std::function<bool()> muted;
        const char* mutedLine;
        const char* playingLine;
    } cases[] = {
        {"music",
         [](const Ref<GameObject>& holder, const Ref<Sprite>& off) {
             Ref<UGUIMuteMusicBtn> button = holder->AddComponent<UGUIMuteMusicBtn>();
             button->disabledSprite = off;
             // This name comes back as the event in both expected lines of the row:
             // Settings(Clicks,...).
             button->flurryEvent = String::New("Settings");
             return Ref<DivivUvozev::MonoBehaviour>(button);
         },
         [](const Ref<DivivUvozev::MonoBehaviour>& b) { static_cast<UGUIMuteMusicBtn&>(*b).OnClick(); },
         [] { return ZQUBgMusicMng::Instance()->Mute(); }, "Flurry event:Settings(Clicks,Music_Off. )",
         "Flurry event:Settings(Clicks,Music_On. )"},
        {"sound",
         [](const Ref<GameObject>& holder, const Ref<Sprite>& off) {
             // This row sets no event name, and its expected lines start with Map. Logged matches
             // letter for letter, so Sound_off with a small o and Sound_On with a capital one both
             // matter.
             Ref<UGUIMuteSFXBtn> button = holder->AddComponent<UGUIMuteSFXBtn>();
             button->disabledSprite = off;
             return Ref<DivivUvozev::MonoBehaviour>(button);
         },
         [](const Ref<DivivUvozev::MonoBehaviour>& b) { static_cast<UGUIMuteSFXBtn&>(*b).OnClick(); },
         [] { return ZQUSfxMng::Instance()->Mute(); }, "Flurry event:Map(Settings_Clicks,Sound_off. )",
         "Flurry event:Map(Settings_Clicks,Sound_On. )"},
    };
    for (const Case& c : cases)
    {
        const Ref<Sprite> on = CanvasSprite(), off = CanvasSprite();
        Ref<GameObject> holder = GameObject::New(String::New(c.what));
        Ref<DivivUvozev::UI::Image> image = holder->AddComponent<DivivUvozev::UI::Image>();
        // The sprite has to be on the image before the button is added: the button remembers what
        // it finds at Awake and puts that back when the sound returns.
        image->set_sprite(on);
        Ref<DivivUvozev::MonoBehaviour> button = c.make(holder, off);
        StepFrames(1);
        // The managers are shared instances, so a mute left on earlier would turn the meaning of
        // both clicks round. Stopping here keeps that from showing up as wrong sprites and lines.
        ASSERT_FALSE(c.muted()) << c.what;
        ClearLog();
        c.click(button);
        EXPECT_TRUE(c.muted()) << c.what;
        EXPECT_EQ(image->sprite().Get(), off.Get()) << c.what;
        EXPECT_EQ(Logged(c.mutedLine), 1u) << c.what;
        c.click(button);
        EXPECT_FALSE(c.muted()) << c.what;
        EXPECT_EQ(image->sprite().Get(), on.Get()) << c.what << ": the sprite it had at Awake";
        // The log was last cleared before the first click, so a count of 1 also shows that muting
        // did not write the playing line.
        EXPECT_EQ(Logged(c.playingLine), 1u) << c.what;
    }
}

TEST_F(CanvasUtilitiesTest, HowToPlayPagesAdvanceThenCloseAndStartAgain)
{
    Ref<GameObject> popup = GameObject::New(String::New("pages"));
    Ref<DivivUvozev::UI::Image> shown = popup->AddComponent<DivivUvozev::UI::Image>();
    // The button sits on an object of its own, so closing the popup does not deactivate the button
    // with it.
    Ref<UGUIHowToPlayBtn> pages = GameObject::New(String::New("button"))->AddComponent<UGUIHowToPlayBtn>();
    pages->Sprites = System::ArrayOf<Ref<Sprite>>::New(3);
    for (std::size_t i = 0; i < 3; ++i)
        pages->Sprites[i] = CanvasSprite();
    pages->PopupImage = shown;
    pages->Popup = popup;
    // Called by hand once the fields are filled. It already turns a page: Sprites[1] is shown and
    // CurrentPage becomes 2, the index of the page that comes next.
    pages->OnEnabled();
    EXPECT_EQ(shown->sprite().Get(), pages->Sprites[1].Get());
    EXPECT_EQ(pages->CurrentPage, 2);
    pages->AdvanceSprite();
    EXPECT_EQ(shown->sprite().Get(), pages->Sprites[2].Get());
    // No page is left after Sprites[2], so this call closes the popup, puts Sprites[0] back and
    // leaves CurrentPage at 1, from where the next opening goes on.
    pages->AdvanceSprite();
    EXPECT_FALSE(popup->activeSelf()) << "closed past the last page";
    EXPECT_EQ(pages->CurrentPage, 1);
    EXPECT_EQ(shown->sprite().Get(), pages->Sprites[0].Get()) << "ready for the next opening";
}

TEST_F(CanvasUtilitiesTest, TheHudFollowsTheUserAndCountsCreditsOnSceneLoads)
{
    Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    persistence->Levels = MakeRef<PersistenceManager::LevelList>();
    // The count is read before the Add, so the levels are numbered 1, 2 and 3.
    for (int32_t grade : {1, 4, 0})  // C, A+ and not passed: 10 + 35 + 0
        persistence->Levels->Add(MakeRef<Level>(persistence->Levels->Count() + 1, 1, grade, 0));
    Ref<GameObject> hud = GameObject::New(String::New("hud"));
    Ref<UpdateHudText> counters = hud->AddComponent<UpdateHudText>();
    for (Ref<DivivUvozev::UI::Text>* text : {&counters->CoinsText, &counters->ExcusesText, &counters->CreditsText})
        *text = GameObject::New(String::New("count"))->AddComponent<DivivUvozev::UI::Text>();
    StepFrames(1);
    // The user is set after the counters have started, so the values 120 and 3 can only come from
    // reading the manager again at the scene load.
    persistence->User = MakeRef<UserWrapper>();
    persistence->User->set_Coins(120);
    persistence->User->set_Excuses(3);
    counters->OnLevelWasLoaded(2);
    EXPECT_EQ(counters->CoinsText->text()->ToUTF8(), "120");
    EXPECT_EQ(counters->ExcusesText->text()->ToUTF8(), "3");
    EXPECT_EQ(counters->CreditsText->text()->ToUTF8(), "45");
    // An update of the record reaches the coins and excuses, not the credits.
    Ref<UserWrapper> updated = MakeRef<UserWrapper>();
    updated->set_Coins(7);
    updated->set_Excuses(1);
    // The extra level is there so that a recount would show: the credits text must stay at 45
    // although the list has grown.
    persistence->Levels->Add(MakeRef<Level>(4, 1, 3, 0));
    // The record travels as the event's argument. Nothing here stores it in persistence->User,
    // which was given 120 and 3, so the 7 and 1 come from the argument.
    persistence->UserUpdated.Invoke(updated);
    EXPECT_EQ(counters->CoinsText->text()->ToUTF8(), "7");
    EXPECT_EQ(counters->ExcusesText->text()->ToUTF8(), "1");
    EXPECT_EQ(counters->CreditsText->text()->ToUTF8(), "45");
}

// A HUD with its three texts as children, the way a scene holds one.
Ref<UpdateHudText> MakeHud()
{
    Ref<GameObject> hud = GameObject::New(String::New("HUD"));
    Ref<UpdateHudText> counters = hud->AddComponent<UpdateHudText>();
    for (Ref<DivivUvozev::UI::Text>* text : {&counters->CoinsText, &counters->ExcusesText, &counters->CreditsText})
    {
        Ref<GameObject> holder = GameObject::New(String::New("count"));
        // As children the texts go when the HUD's object is destroyed, so a handler left behind
        // would find neither the HUD nor its texts.
        holder->transform()->SetParent(hud->transform());
        *text = holder->AddComponent<DivivUvozev::UI::Text>();
    }
    return counters;
}

TEST_F(CanvasUtilitiesTest, AHudDestroyedWithItsSceneLeavesTheEventToTheNextScenesHud)
{
    Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    Ref<UpdateHudText> first = MakeHud();
    StepFrames(1);
    DivivUvozev::Object::Destroy(first->gameObject());
    // Destroy takes effect at the end of the frame, so the HUD is gone only after this step. The
    // Ref then tests false although the variable still exists.
    StepFrames(1);
    ASSERT_FALSE(first) << "gone with its scene";

    // The event keeps one handler per method: the next HUD is heard only
    // when the first one has left.
    Ref<UpdateHudText> second = MakeHud();
    // Lets the second HUD finish starting before the event is raised.
    StepFrames(1);
    Ref<UserWrapper> updated = MakeRef<UserWrapper>();
    updated->set_Coins(55);
    updated->set_Excuses(2);
    persistence->UserUpdated.Invoke(updated);
    EXPECT_EQ(second->CoinsText->text()->ToUTF8(), "55");
    EXPECT_EQ(second->ExcusesText->text()->ToUTF8(), "2");

    // Once it is gone too, an update reaches no HUD and raises nothing.
    DivivUvozev::Object::Destroy(second->gameObject());
    StepFrames(1);
    EXPECT_NO_THROW(persistence->UserUpdated.Invoke(updated));
}

TEST_F(CanvasUtilitiesTest, ANeverShowMarkAndARenderersSortingPlace)
{
    Ref<NeverShowSocialPopupOnClick> button = GameObject::New(String::New("never"))->AddComponent<NeverShowSocialPopupOnClick>();
    button->NeverShow(String::New("InviteFriendsPopup"));
    // The key is "neverShow" followed by the popup's name. The default of 0 is what a popup
    // without the mark reads, so 1 means that the mark was stored.
    EXPECT_EQ(ZQUPlayerPrefsWrapperSc::GetValue(String::New("neverShowInviteFriendsPopup"), int32_t(0)), 1);

    Ref<GameObject> holder = GameObject::New(String::New("sorted"));
    Ref<DivivUvozev::SpriteRenderer> renderer = holder->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<SortingOrderUtil> sorting = holder->AddComponent<SortingOrderUtil>();
    // Both fields are filled before the frame in which the component passes them on to the
    // renderer beside it. A new renderer sorts at 0, so the 7 can only come from there.
    sorting->sortingLayer = String::New("Default");
    sorting->sortingOrder = 7;
    StepFrames(1);
    EXPECT_EQ(renderer->sortingOrder(), 7);
}
} // namespace
