// The continue buttons' way to the store, on the shipped store screen: a
// button without excuses or a video stops its countdown and opens the store
// (the current button without the backdrop, the others on the excuse tab);
// each close of the store reaches the button once; a close that bought
// nothing, or bought while the excuses stay at none, gives the tap back and
// resumes the countdown with the time it had left. A spent button still
// marks the failed popup as left for a continue.
#include <string>

#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/BustedPopUp.h"
#include "Game/Screens/ContinueButton.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/NewContinueButton.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "Game/Screens/UseExcuseButton.h"
#include "Game/Screens/VideoExcusesButton.h"
#include "Game/Screens/VideoTimer.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/UI/Core/Image.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

class ContinueButtonsTest : public StoreScreensTest
{
protected:
    void SetUp() override
    {
        StoreScreensTest::SetUp();
        SetPlayer(40, 2);  // no excuses, and the fake has no video ready
    }
    static Ref<DivivUvozev::TextMesh> Text(const char* name)
    {
        return GameObject::New(String::New(name))->AddComponent<DivivUvozev::TextMesh>();
    }
    static Ref<StoreController> ShownStore()
    {
        Ref<GameObject> store = GameObject::Find(String::New("Store(Clone)"));
        return store ? store->GetComponent<StoreController>() : nullptr;
    }
    // The current button on a video button whose failed popup waits unstarted.
    Ref<NewContinueButton> MakeNewButton()
    {
        popup = GameObject::New(String::New("Failed"));
        popup->SetActive(false);
        busted = popup->AddComponent<BustedPopUp>();
        Ref<GameObject> button = GameObject::New(String::New("VideoButton"));
        button->AddComponent<DivivUvozev::SpriteRenderer>();
        button->AddComponent<DivivUvozev::BoxCollider2D>();
        Ref<VideoExcusesButton> look = button->AddComponent<VideoExcusesButton>();
        look->set_enabled(false);  // its look needs a level controller
        look->containingPopup = popup;
        timer = GameObject::New(String::New("VideoTimer"))->AddComponent<VideoTimer>();
        timer->bgRight = GameObject::New(String::New("bg"));
        timer->fillRight = GameObject::New(String::New("fill"));
        timer->text = Text("seconds");
        look->countDownTimer = timer;
        Ref<NewContinueButton> continueButton = button->AddComponent<NewContinueButton>();
        continueButton->excusesLeft = Text("excuses");
        continueButton->excusesImage = GameObject::New(String::New("excusesImage"));
        continueButton->continueButton = look;
        StepFrames(1);
        return continueButton;
    }
    // Closes the shown store as its close control does, having bought or not.
    void CloseStore(bool purchased)
    {
        Ref<StoreController> store = ShownStore();
        ASSERT_TRUE(store.Get());
        store->HasPurchased = purchased;
        DivivUvozev::Object::Destroy(store->gameObject());
        StepFrames(1);
    }

    Ref<GameObject> popup;
    Ref<BustedPopUp> busted;
    Ref<VideoTimer> timer;
};

TEST_F(ContinueButtonsTest, WithoutExcusesOrVideoTheCurrentButtonOpensTheStoreWithoutItsBackdropAndResumesOnClose)
{
    Ref<NewContinueButton> button = MakeNewButton();
    EXPECT_EQ(button->_buttonState, NewContinueButton::ContinueButtonState::Store);
    EXPECT_EQ(KitText::Of(button->excusesLeft->text()), "x 0");
    StepFrames(30);
    button->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_TRUE(busted->clckedOnReviveContinue);
    EXPECT_TRUE(NewContinueButton::currentlyInStore());
    EXPECT_FALSE(timer->isActive) << "the countdown waits while the store is open";
    Ref<StoreController> store = ShownStore();
    ASSERT_TRUE(store.Get());
    EXPECT_FALSE(store->GetComponent<DivivUvozev::UI::Image>()->enabled()) << "no backdrop";
    const double leftBefore = timer->diff.TotalSeconds();

    // Bought, but still no excuse: back to the countdown, with its time left.
    CloseStore(true);
    EXPECT_FALSE(NewContinueButton::currentlyInStore());
    EXPECT_TRUE(timer->isActive);
    EXPECT_TRUE(button->_buttonIsActive);
    StepFrames(1);
    EXPECT_NEAR(timer->diff.TotalSeconds(), leftBefore, 0.1) << "the store visit did not count";

    // The second tap opens the store again, and its close comes once.
    button->OnMouseUpAsButton();
    StepFrames(1);
    ASSERT_TRUE(ShownStore().Get());
    timer->StopTimer();
    CloseStore(false);
    EXPECT_TRUE(timer->isActive) << "resumed by the close";
    timer->StopTimer();
    StoreController::OnStoreClosed.Invoke(false);
    EXPECT_FALSE(timer->isActive) << "a later notice no longer reaches the button";
}

TEST_F(ContinueButtonsTest, ASpentButtonStillMarksThePopupButDoesNothingElse)
{
    Ref<NewContinueButton> button = MakeNewButton();
    button->TimerDone();
    busted->rvVideoCompletelyWatched = true;
    button->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_TRUE(busted->clckedOnReviveContinue);
    EXPECT_FALSE(busted->rvVideoCompletelyWatched);
    EXPECT_FALSE(NewContinueButton::currentlyInStore());
    EXPECT_FALSE(ShownStore().Get());
}

TEST_F(ContinueButtonsTest, TheOlderButtonsOpenTheExcuseTabAndResumeTheirOwnTimersOnClose)
{
    // The first generation over the excuse bar.
    Ref<GameObject> holder = GameObject::New(String::New("ContinueButton"));
    Ref<GameObject> bar = GameObject::New(String::New("Bar"));
    bar->transform()->SetParent(holder->transform());
    Ref<ContinueButtonTimer> barTimer = bar->AddComponent<ContinueButtonTimer>();
    Ref<ContinueButton> older = holder->AddComponent<ContinueButton>();
    older->excusesLeft = Text("left");
    older->buttonImage = holder->AddComponent<DivivUvozev::SpriteRenderer>();
    older->continueTimer = barTimer;
    StepFrames(1);
    barTimer->StartTimer();
    EXPECT_EQ(KitText::Of(older->excusesLeft->text()), "0 Left");
    older->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_TRUE(ContinueButton::currentlyInStore());
    EXPECT_FALSE(barTimer->_isActive);
    ASSERT_TRUE(GameObject::Find(String::New("ExcusesPanel")).Get()) << "opened on the excuse tab";
    CloseStore(false);
    EXPECT_FALSE(ContinueButton::currentlyInStore());
    EXPECT_TRUE(barTimer->_isActive);
    EXPECT_TRUE(older->_buttonIsActive);

    // The plain excuse button over the video countdown; its end greys it out.
    Ref<GameObject> plain = GameObject::New(String::New("UseExcuse"));
    Ref<DivivUvozev::SpriteRenderer> look = plain->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<DivivUvozev::BoxCollider2D> taps = plain->AddComponent<DivivUvozev::BoxCollider2D>();
    Ref<UseExcuseButton> excuse = plain->AddComponent<UseExcuseButton>();
    excuse->excusesLeftText = Text("plainLeft");
    timer = GameObject::New(String::New("PlainTimer"))->AddComponent<VideoTimer>();
    timer->bgRight = GameObject::New(String::New("bg"));
    timer->fillRight = GameObject::New(String::New("fill"));
    timer->text = Text("seconds");
    excuse->videoTimer = timer;
    StepFrames(1);
    excuse->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_TRUE(UseExcuseButton::currentlyInStore);
    EXPECT_FALSE(timer->isActive);
    CloseStore(true);
    EXPECT_FALSE(UseExcuseButton::currentlyInStore);
    EXPECT_TRUE(timer->isActive);
    excuse->TimeUp();
    EXPECT_FALSE(taps->enabled());
    EXPECT_FLOAT_EQ(look->color().a, 0.3f);
}
} // namespace

namespace
{
TEST_F(ContinueButtonsTest, APlainExcuseButtonSpendsOneExcuseHoweverOftenItIsTappedBeforeTheLevelGoesOn)
{
    PersistenceManager::Instance()->User->set_Excuses(2);
    Ref<GameObject> plain = GameObject::New(String::New("UseExcuse"));
    Ref<UseExcuseButton> excuse = plain->AddComponent<UseExcuseButton>();
    excuse->excusesLeftText = Text("plainLeft");
    timer = GameObject::New(String::New("PlainTimer"))->AddComponent<VideoTimer>();
    timer->bgRight = GameObject::New(String::New("bg"));
    timer->fillRight = GameObject::New(String::New("fill"));
    timer->text = Text("seconds");
    excuse->videoTimer = timer;
    StepFrames(1);
    EXPECT_EQ(KitText::Of(excuse->excusesLeftText->text()), "2 Left");
    excuse->OnMouseUpAsButton();
    excuse->OnMouseUpAsButton();
    StepFrames(1);
    EXPECT_EQ(PersistenceManager::Instance()->User->Excuses(), 1);
    EXPECT_EQ(KitText::Of(excuse->excusesLeftText->text()), "1 Left");
    EXPECT_FALSE(ShownStore().Get()) << "an excuse was there: no store";
}
} // namespace
