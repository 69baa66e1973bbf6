// The level's opening popups and in-level menus as a player meets them: the
// real player loop on a classroom level, driven by recorded touches. The
// goals page closes on a release and presses go 0.1 s later; the count-in
// presses go once, when it runs out or when a tap ends it; in play the
// pause popup opens from its button, the how-to-play screen takes two nexts
// over it, the switches mute the music and the sounds, and the pressed
// resume button shrinks while held.
#include <map>
#include <string>
#include <vector>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Screens/CountdownPopup.h"
#include "Game/Screens/HowToPlayPopup.h"
#include "Game/Screens/ObjectivePopup.h"
#include "Game/Screens/Testing/LevelPopupsPlayerLoop.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
using DivivUvozev::GameObject;
using State = GameController::GameStateEnum;

std::string SpriteOf(const Ref<GameObject>& holder)
{
    if (!holder.Get())
        return "no object";
    Ref<DivivUvozev::SpriteRenderer> renderer = holder->GetComponent<DivivUvozev::SpriteRenderer>();
    if (!renderer.Get())
        return "no renderer";
    Ref<DivivUvozev::Sprite> sprite = renderer->sprite();
    return sprite.Get() ? KitText::Of(sprite->name()) : "none";
}

class LevelMenusPlayerLoop : public LevelPopupsPlayerLoop
{
};

// The frame at which the level first reaches `wanted` after `from`; -1 if never.
int FirstFrameIn(const std::map<int, State>& states, State wanted, int from)
{
    for (const auto& [frame, state] : states)
        if (frame > from && state == wanted)
            return frame;
    return -1;
}

TEST_F(LevelMenusPlayerLoop, TheGoalsPageShowsTheGradeGoalCentredAndAReleasePressesGoOnceATenthLater)
{
    struct Seen
    {
        std::map<int, State> states;
        std::map<int, float> times;
        float goalY = 0;  // the grade goal's line, once the page has started
        std::string grade, expectedGrade, caption, modePicture, gradeGoal, modeGoal;
        int objectiveGoneFrame = -1;
    } seen;
    m_StoredLevel = 1;  // the second level opens with its goals; it is in the normal mode
    Run(200, Tap(50, 384, 512), [&](int frame, GameController& controller) {
        seen.states[frame] = controller.GetGameState();
        seen.times[frame] = DivivUvozev::Time::time();
        if (frame == 30)
        {
            seen.goalY = Named("FirstObjective")->transform()->localPosition().y;
            seen.grade = SpriteOf(Named("GradePicture"));
            seen.caption = SpriteOf(Named("GradeCaption"));
            seen.modePicture = SpriteOf(Named("ModePicture"));
            seen.gradeGoal = KitText::Of(Named("GradeGoal")->GetComponent<DivivUvozev::TextMesh>()->text());
            seen.modeGoal = KitText::Of(Named("ModeGoal")->GetComponent<DivivUvozev::TextMesh>()->text());
            seen.expectedGrade = controller.IsMinimumGradeC() ? "GradeC" : "GradeB";
        }
        if (frame > 52 && seen.objectiveGoneFrame < 0 && !Named("ObjectivePopUp(Clone)").Get())
            seen.objectiveGoneFrame = frame;
    });
    ASSERT_EQ(m_Status, 0) << m_Out;

    // The normal mode: the grade goal alone, centred by 85 units.
    EXPECT_FLOAT_EQ(seen.goalY, 40.0f - 85.0f) << "the prefab places it at 40";
    EXPECT_EQ(seen.grade, seen.expectedGrade);
    EXPECT_EQ(seen.caption, seen.expectedGrade + "Text");
    EXPECT_EQ(seen.modePicture, "none") << "the mode goal is cleared";
    EXPECT_EQ(seen.gradeGoal, seen.expectedGrade == "GradeC" ? "Get at least a C" : "Get at least a B");
    EXPECT_EQ(seen.modeGoal, "") << "and its text with it";
    EXPECT_EQ(seen.states[51], State::objectives);

    // The release at frame 52 presses go 0.1 s later and the level plays.
    const int playing = FirstFrameIn(seen.states, State::playing, 52);
    ASSERT_GT(playing, 52) << m_Out;
    EXPECT_GE(seen.times[playing] - seen.times[52], 0.1f - 0.001f);
    EXPECT_LE(seen.times[playing] - seen.times[52], 0.1f + 0.1f);
    ASSERT_GT(seen.objectiveGoneFrame, 52);
    EXPECT_LE(seen.objectiveGoneFrame, playing + 1) << "the controller drops the page with the go";
    EXPECT_EQ(Count("GO BUTTON PRESSED objectives"), 1u) << m_Out;
    EXPECT_EQ(Count("Start Counting"), 0u);
    EXPECT_EQ(seen.states[199], State::playing);
}

TEST_F(LevelMenusPlayerLoop, AnUntouchedCountInRunsItsFourSoundedStepsASecondApartAndPressesGoOnce)
{
    std::map<int, State> states;
    std::map<int, float> times;
    std::string sounds;  // the count-in's clips, as the bundle gave them
    m_StoredLevel = 0;  // the first level opens with the count-in
    Run(400, "", [&](int frame, GameController& controller) {
        states[frame] = controller.GetGameState();
        times[frame] = DivivUvozev::Time::time();
        if (Ref<GameObject> popup = Named("CountDownPopup(Clone)"); popup.Get() && sounds.empty())
        {
            Ref<CountdownPopup> count = popup->GetComponent<CountdownPopup>();
            for (const Ref<DivivUvozev::AudioClip>& clip : {count->readyAC, count->setAC, count->goAC, count->pingAC})
                sounds += (clip.Get() ? KitText::Of(clip->name()) : std::string("none")) + " ";
        }
    });
    ASSERT_EQ(m_Status, 0) << m_Out;

    const int counting = FirstFrameIn(states, State::countdown, 0);
    const int playing = FirstFrameIn(states, State::playing, counting);
    ASSERT_GE(counting, 0) << m_Out;
    ASSERT_GT(playing, counting) << "at " << times[399] << " s";
    // 0.1 s, then ready, set, go and a ping one second each, then the go.
    EXPECT_NEAR(times[playing] - times[counting], 4.1f, 0.25f);
    EXPECT_EQ(sounds, "CountInReady CountInSet CountInGo CountInPing ");
    EXPECT_EQ(Count("Start Counting"), 1u);
    EXPECT_EQ(Count("GO BUTTON PRESSED countdown"), 1u) << m_Out;
    EXPECT_EQ(Count("GO BUTTON PRESSED"), 1u);
    EXPECT_EQ(states[399], State::playing);
}

TEST_F(LevelMenusPlayerLoop, InPlayThePauseMenuShowsHowToPlayInTwoStepsAndItsSwitchesMuteMusicAndSounds)
{
    struct Seen
    {
        std::map<int, float> timeScale;
        std::map<int, std::string> howToPlay;  // the how-to-play picture, "gone" without the screen
        std::map<int, bool> pauseButtonsShown;
        std::map<int, float> resumeScale;
        std::map<int, std::string> music, sound;
        std::map<int, bool> musicMuted, soundMuted, pauseMusicPlaying, pauseOpen;
        std::map<int, State> states;
    } seen;
    m_StoredLevel = 0;  // the first level opens with the count-in
    const std::string touches = Tap(40, 384, 512) +   // ends the count-in
                                Tap(70, 700, 74) +    // the pause button
                                Tap(110, 384, 542) +  // how to play, in the pause popup
                                Tap(130, 534, 712) +  // next
                                Tap(150, 534, 712) +  // next again: closed
                                Tap(170, 304, 422) +  // the music switch
                                Tap(190, 464, 422) +  // the sound switch
                                Tap(210, 304, 642);   // resume
    Run(260, touches, [&](int frame, GameController& controller) {
        seen.states[frame] = controller.GetGameState();
        seen.timeScale[frame] = DivivUvozev::Time::timeScale();
        Ref<GameObject> howToPlay = Named("HowToPlay(Clone)");
        seen.howToPlay[frame] = howToPlay.Get() ? SpriteOf(Named("bg")) : "gone";
        Ref<GameObject> buttons = Named("Buttons");
        seen.pauseButtonsShown[frame] = buttons.Get() && buttons->activeSelf();
        if (Ref<GameObject> resume = Named("resumeButton"); resume.Get())
            seen.resumeScale[frame] = resume->transform()->localScale().x;
        seen.music[frame] = SpriteOf(Named("MusicSwitch"));
        seen.sound[frame] = SpriteOf(Named("SoundSwitch"));
        seen.musicMuted[frame] = ZQUBgMusicMng::Instance()->Mute();
        seen.soundMuted[frame] = ZQUSfxMng::Instance()->Mute();
        seen.pauseOpen[frame] = Named("PausePopup(Clone)").Get() != nullptr;
        if (Ref<GameObject> pause = Named("PausePopup(Clone)"); pause.Get())
            seen.pauseMusicPlaying[frame] = pause->GetComponent<DivivUvozev::AudioSource>()->isPlaying();
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(seen.states[39], State::countdown) << m_Out;
    ASSERT_EQ(seen.states[60], State::playing) << m_Out;
    // The tap cut the count-in short: one go, from the abort alone.
    EXPECT_EQ(Count("GO BUTTON PRESSED"), 1u) << m_Out;

    // The pause button opens the popup, which stops the time once grown.
    EXPECT_EQ(Count("Pause button OnMouseUp !"), 1u) << m_Out;
    EXPECT_EQ(seen.timeScale[73], 1.0f) << "still growing";
    EXPECT_EQ(seen.timeScale[105], 0.0f);
    EXPECT_TRUE(seen.pauseMusicPlaying[105]) << "its own music plays";

    // How to play: over the hidden pause menu, first picture, next, then closed.
    EXPECT_TRUE(seen.pauseButtonsShown[105]);
    EXPECT_EQ(seen.howToPlay[105], "gone");
    EXPECT_FALSE(seen.pauseButtonsShown[120]) << "the pause menu steps aside";
    EXPECT_EQ(seen.howToPlay[120], "HowToPlayStep1");
    EXPECT_EQ(seen.howToPlay[140], "HowToPlayStep2");
    EXPECT_EQ(seen.howToPlay[160], "gone") << "the second next closes it";
    EXPECT_TRUE(seen.pauseButtonsShown[160]) << "the pause menu is back";

    // The music switch mutes the music and stops the pause music with it.
    EXPECT_EQ(seen.music[160], "MusicOn");
    EXPECT_FALSE(seen.musicMuted[160]);
    EXPECT_EQ(seen.music[180], "MusicOff");
    EXPECT_TRUE(seen.musicMuted[180]);
    EXPECT_FALSE(seen.pauseMusicPlaying[180]);
    EXPECT_EQ(Count("Music_Off"), 1u) << m_Out;
    // The sound switch mutes the sounds.
    EXPECT_EQ(seen.sound[180], "SoundOn");
    EXPECT_EQ(seen.sound[200], "SoundOff");
    EXPECT_TRUE(seen.soundMuted[200]);
    EXPECT_EQ(Count("Sound_off"), 1u) << m_Out;

    // The resume button looks pressed while held and the level goes on.
    EXPECT_FLOAT_EQ(seen.resumeScale[209], 1.0f);
    EXPECT_FLOAT_EQ(seen.resumeScale[211], 0.9f);
    EXPECT_FLOAT_EQ(seen.resumeScale[213], 1.0f);
    EXPECT_EQ(seen.timeScale[214], 1.0f);
    EXPECT_EQ(seen.timeScale[259], 1.0f);
    EXPECT_TRUE(seen.pauseOpen[209]);
    EXPECT_FALSE(seen.pauseOpen[259]) << "it shrinks away";
    EXPECT_EQ(seen.states[259], State::playing);
}
} // namespace
