// The popups' growing, shrinking and fading in the player loop: where a
// popup wakes, how long it takes, what a time scale of 0 changes, the pause
// popup's hold on the level's time, and the cover's per-frame fade.
#include <algorithm>
#include <string>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/IntroController.h"
#include "Game/Screens/PausePopupSc.h"
#include "Game/Screens/PopUpFadeInOutSc.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Time;
using System::String;

class PopupFrameworkTest : public KitPlayerTest
{
protected:
    // The time scale is static and outlives a test, and some tests end with it at 0. It is put
    // back before the base class tears down, so that neither the teardown nor the next test runs
    // with the time stopped.
    void TearDown() override
    {
        Time::set_timeScale(1);
        KitPlayerTest::TearDown();
    }
    // The position is set before the component is added, because Awake runs inside AddComponent
    // and moves the popup. A start away from the centre makes that move visible, and the depth of
    // -3 shows that z is left alone.
    template <class P>
    Ref<GameObject> MakePopup(const char* name)
    {
        Ref<GameObject> popup = GameObject::New(String::New(name));
        popup->transform()->set_position({5, 6, -3});
        popup->AddComponent<P>();
        return popup;
    }
    static float Scale(const Ref<GameObject>& popup) { return popup->transform()->localScale().x; }
    // Frames until the popup's scale reaches `scale`; -1 within `limit` frames.
    int FramesUntilScale(const Ref<GameObject>& popup, float scale, int limit = 60)
    {
        // The step comes before the check, so a popup already at the scale still counts as 1
        // frame. The comparison is exact, so it suits only a scale the popup truly lands on, such
        // as the final 1.
        for (int frame = 1; frame <= limit; ++frame)
        {
            StepFrames(1);
            if (!popup.IsNull() && Scale(popup) == scale)
                return frame;
        }
        return -1;
    }
    size_t Lines(const std::string& line) const
    {
        const std::vector<std::string> all = Messages();
        return size_t(std::count(all.begin(), all.end(), line));
    }
};

TEST_F(PopupFrameworkTest, APopupWakesAtTheCentreAtNothingGrowsInAboutFourTenthsAndShrinksAway)
{
    Ref<GameObject> popup = MakePopup<PopUpInOutSc>("Popup");
    EXPECT_EQ(Scale(popup), 0.0f) << "at nothing from Awake";
    const DivivUvozev::Vector3 at = popup->transform()->position();
    EXPECT_EQ(at.x, 768.0f);
    EXPECT_EQ(at.y, 1024.0f);
    EXPECT_EQ(at.z, -3.0f) << "its own depth kept";
    EXPECT_TRUE(popup->GetComponent<DivivUvozev::AudioSource>().Get()) << "a sound source added";
    const int grown = FramesUntilScale(popup, 1);
    // At 60 frames a second 0.4 s is 24 frames; the upper bound leaves three more for starting and
    // finishing.
    EXPECT_GE(grown, 24);
    EXPECT_LE(grown, 27);
    popup->GetComponent<PopUpInOutSc>()->Collapse();
    int shrunk = 0;
    float lastScale = 1;
    // The scale is read before each step, because after the last one the popup is gone and cannot
    // be asked. The limit of 60 ends the loop if the popup is never destroyed.
    for (; shrunk < 60 && !popup.IsNull(); ++shrunk)
    {
        lastScale = Scale(popup);
        StepFrames(1);
    }
    EXPECT_TRUE(popup.IsNull()) << "destroyed once shrunk";
    EXPECT_GE(shrunk, 23);
    EXPECT_LE(shrunk, 26);
    EXPECT_LT(lastScale, 0.05f) << "nearly nothing before it went";
}

TEST_F(PopupFrameworkTest, OnlineAPopupWaitsWhileTheIntroHoldsTheStart)
{
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    IntroController::WaitingOnStart = true;
    Ref<GameObject> popup = MakePopup<PopUpInOutSc>("Held");
    // 60 frames is over twice the growing time, so a scale of 0 here means the popup is held, not
    // slow.
    StepFrames(60);
    EXPECT_EQ(Scale(popup), 0.0f);
    IntroController::WaitingOnStart = false;
    // More than 20 frames after the release shows that the growth runs in full from there instead
    // of jumping to its end; a result of -1 would fail here too.
    EXPECT_GT(FramesUntilScale(popup, 1), 20);

    // Offline nothing holds it.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    // The intro's flag is set again, so the connection status is the only thing that differs from
    // the held popup.
    IntroController::WaitingOnStart = true;
    Ref<GameObject> offline = MakePopup<PopUpInOutSc>("Offline");
    EXPECT_GT(FramesUntilScale(offline, 1), 20);
}

TEST_F(PopupFrameworkTest, WithTheTimeScaleAtZeroTheShowEndsAtOnceAndACollapseDestroysAtOnce)
{
    Time::set_timeScale(0);
    Ref<GameObject> pause = MakePopup<PausePopupSc>("PausePopup");
    StepFrames(3);
    EXPECT_EQ(Scale(pause), 0.0f) << "no growing while the time stands";
    ClearLog();
    Ref<GameObject> popup = MakePopup<PopUpInOutSc>("Popup");
    StepFrames(3);
    EXPECT_EQ(Scale(popup), 0.0f);
    // A shrink timed by the game's clock would never advance at time scale 0, so the popup has to
    // go without one, within a single frame.
    popup->GetComponent<PopUpInOutSc>()->Collapse();
    StepFrames(1);
    EXPECT_TRUE(popup.IsNull());
}

TEST_F(PopupFrameworkTest, ThePausePopupStopsTheTimeOnceGrownAndEveryWayOutStartsItAgain)
{
    for (bool destroyed : {false, true})
    {
        // The growth needs running time, so each pass starts from a time scale of 1 whatever the
        // last one left.
        Time::set_timeScale(1);
        Ref<GameObject> popup = MakePopup<PausePopupSc>("PausePopup");
        StepFrames(10);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "still growing";
        // With the 10 frames before, this makes 40, past the 27 that growing may take.
        StepFrames(30);
        EXPECT_EQ(Scale(popup), 1.0f);
        EXPECT_EQ(Time::timeScale(), 0.0f) << "paused once grown";
        EXPECT_EQ(Lines("Game paused !"), 1u);
        ClearLog();
        if (destroyed)
            DivivUvozev::Object::Destroy(popup);
        else
            popup->GetComponent<PausePopupSc>()->Collapse();
        // The time must run again right after a collapse, not once the popup is gone: the shrink
        // itself needs it, and the popup could never finish shrinking otherwise.
        StepFrames(1);
        EXPECT_EQ(Time::timeScale(), 1.0f) << (destroyed ? "destroyed" : "collapsed");
        EXPECT_GE(Lines("Game paused released!"), 1u);
        StepFrames(30);
        EXPECT_TRUE(popup.IsNull()) << "gone after its shrink";
        ClearLog();
    }
}

TEST_F(PopupFrameworkTest, TheCoverFadesByItsPaceEachFrameStopsAtAFewPercentAndFadesBackWhenEnabled)
{
    Ref<GameObject> cover = GameObject::New(String::New("Cover"));
    Ref<DivivUvozev::SpriteRenderer> sprite = cover->AddComponent<DivivUvozev::SpriteRenderer>();
    // The alpha present when the fade component is added becomes its shown level, the one it later
    // fades back to.
    sprite->set_color({0, 0, 0, 0.6f});
    Ref<PopUpFadeInOutSc> fade = cover->AddComponent<PopUpFadeInOutSc>();
    StepFrames(2);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.6f) << "at its own alpha nothing moves";
    fade->Collapse();
    StepFrames(1);
    EXPECT_NEAR(sprite->color().a, 0.55f, 0.004f) << "one step a frame";
    int frames = 1;
    // The fade ends by deactivating its own object. At 0.05 a frame, 0.6 comes down to 0.05 in 11
    // steps, which gives the lower bound below.
    while (cover->activeSelf() && frames < 40)
    {
        StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 13);
    EXPECT_GT(sprite->color().a, 0.0f) << "stops near 0.05, not at 0";
    EXPECT_LE(sprite->color().a, 0.06f);
    cover->SetActive(true);
    StepFrames(4);
    // The fade resumes from the alpha it stopped at, not from 0: about 0.05 plus 4 steps of 0.05
    // is 0.25.
    EXPECT_NEAR(sprite->color().a, 0.25f, 0.02f) << "enabled again, it fades in by its pace";
    StepFrames(20);
    // The last step may overshoot 0.6 by up to one pace, hence 0.65 as the upper bound.
    EXPECT_LE(sprite->color().a, 0.65f);
    EXPECT_GE(sprite->color().a, 0.6f - 0.004f);
}
} // namespace
