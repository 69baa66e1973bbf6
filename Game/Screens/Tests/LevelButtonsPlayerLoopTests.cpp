// Popup buttons tapped in a level, in the real player loop: the replay
// button reports the replay and reloads the level; the quit popup's
// buttons act only inside the kit's message box, where "no" goes back to
// the first scene and "yes" quits; the new dance's "not now" lets the
// level stop waiting for a share; the settings popup's switch mutes the
// music and its back closes it.
#include <functional>
#include <map>
#include <utility>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/SettingsPopup.h"
#include "Game/Screens/Testing/LevelPopupsPlayerLoop.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// Centred on the popups' place. Screen points: replay (234, 362), the stray
// "no" (534, 362), the message box's "yes" (259, 662) and "no" (509, 662),
// "not now" (384, 812), a go button under the UI cover (384, 262) and one
// in the open (234, 812).
const char* kLevelButtonsPrefab = R"({"objects": [
  {"class": "GameObject", "name": "LevelButtons", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 1024, "z": -8}}}],
   "children": [
    {"class": "GameObject", "name": "replayButton", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": -300, "y": 300, "z": 0}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
      {"class": "MonoBehaviour", "script": "popUpsSc"}]},
    {"class": "GameObject", "name": "noBtn", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 300, "y": 300, "z": 0}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
      {"class": "MonoBehaviour", "script": "QuitPopupButtonHandlers"}]},
    {"class": "GameObject", "name": "QuitOverLayMsg", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -300, "z": 0}}}],
     "children": [
      {"class": "GameObject", "name": "yesBtn", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": -250, "y": 0, "z": 0}}},
        {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
        {"class": "MonoBehaviour", "script": "QuitPopupButtonHandlers"}]},
      {"class": "GameObject", "name": "noBtn", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 250, "y": 0, "z": 0}}},
        {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
        {"class": "MonoBehaviour", "script": "QuitPopupButtonHandlers"}]}]},
    {"class": "GameObject", "name": "goButton", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 500, "z": 0}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
      {"class": "MonoBehaviour", "script": "PopUpButtonPressedAnimSc"},
      {"class": "MonoBehaviour", "script": "popUpsSc"}]},
    {"class": "GameObject", "name": "goButton", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": -300, "y": -600, "z": 0}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
      {"class": "MonoBehaviour", "script": "PopUpButtonPressedAnimSc"},
      {"class": "MonoBehaviour", "script": "popUpsSc"}]},
    {"class": "GameObject", "name": "NotNowButton", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -600, "z": 0}}},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
      {"class": "MonoBehaviour", "script": "NotNow"}]}]}
]})";

// An overlay canvas whose panel lies over the upper go button's screen
// point, with the event system that finds it under a touch.
const char* kUICoverPrefab = R"({"objects": [
  {"class": "GameObject", "name": "UICover", "components": [{"class": "Transform"}], "children": [
    {"class": "GameObject", "name": "EventSystem", "components": [
      {"class": "Transform"},
      {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.EventSystem"},
      {"class": "MonoBehaviour", "script": "DivivUvozev.EventSystems.TouchInputModule"}]},
    {"class": "GameObject", "name": "CoverCanvas", "layer": 5, "components": [
      {"class": "RectTransform"},
      {"class": "Canvas", "fields": {"m_RenderMode": 0}},
      {"class": "MonoBehaviour", "script": "DivivUvozev.UI.GraphicRaycaster"}],
     "children": [
      {"class": "GameObject", "name": "CoverPanel", "layer": 5, "components": [
        {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": 0, "y": 250}, "m_SizeDelta": {"x": 200, "y": 160}}},
        {"class": "CanvasRenderer"},
        {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image",
         "fields": {"m_Color": {"r": 0, "g": 0, "b": 1, "a": 1}}}]}]}]}
]})";

class LevelButtonsPlayerLoop : public LevelPopupsPlayerLoop
{
protected:
    std::map<std::string, std::string> ExtraContent() const override
    {
        return {{"Resources/LevelButtons.json", kLevelButtonsPrefab}, {"Resources/UICover.json", kUICoverPrefab}};
    }

    // The first level, its count-in cut at frame 40 and the buttons placed at frame 60.
    void PlayWithButtons(int frames, const std::string& touches,
                         std::function<void(int, GameController&)> eachFrame = nullptr)
    {
        m_StoredLevel = 0;
        m_LastControlledFrame = -1;
        Run(frames, Tap(40, 384, 512) + touches, [&](int frame, GameController& controller) {
            m_LastControlledFrame = frame;
            if (frame == 60)
                DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New("LevelButtons")));
            if (eachFrame)
                eachFrame(frame, controller);
        });
    }

    int m_LastControlledFrame = -1;  // the last frame a level controller was there
};

TEST_F(LevelButtonsPlayerLoop, TheReplayButtonReportsTheLevelAndGradeAndReloadsTheLevel)
{
    PlayWithButtons(160, Tap(100, 234, 362));
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(Count("GameController.ShowInterstitialAndReloadLevel"), 1u) << m_Out;
    // Reported with the level counted from one.
    EXPECT_EQ(Count("Flurry event:Levels_Retry_Part_1(1,"), 1u) << m_Out;
    // The reload ends this level's controller a frame or two after the tap.
    EXPECT_GE(m_LastControlledFrame, 102);
    EXPECT_LE(m_LastControlledFrame, 106) << m_Out;
    EXPECT_EQ(Count("player: 160 frames"), 1u);
}

TEST_F(LevelButtonsPlayerLoop, QuitPopupButtonsActOnlyInTheMessageBox)
{
    struct Case
    {
        const char* what;
        std::string touches;
        int lastControlledAtMost;  // -1: the level runs to the end
        const char* framesRun;
        const char* sceneAtTheEnd;  // as the session manager reports it when the game ends
    };
    const Case cases[] = {
        {"a stray no", Tap(100, 534, 362), -1, "player: 160 frames", "Scene: Kit"},
        {"no: back to the first scene", Tap(100, 509, 662), 106, "player: 160 frames", "Scene: FirstLoadingScene"},
        {"yes: the game quits", Tap(100, 259, 662), 106, nullptr, "Scene: Kit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayWithButtons(160, c.touches);
        ASSERT_EQ(m_Status, 0) << m_Out;
        if (c.lastControlledAtMost < 0)
            EXPECT_EQ(m_LastControlledFrame, 159);
        else
        {
            EXPECT_GE(m_LastControlledFrame, 102);
            EXPECT_LE(m_LastControlledFrame, c.lastControlledAtMost) << m_Out;
        }
        if (c.framesRun)
            EXPECT_EQ(Count(c.framesRun), 1u) << m_Out;
        else
            EXPECT_EQ(Count("player: 160 frames"), 0u) << "the run ended early";
        EXPECT_EQ(Count(c.sceneAtTheEnd), 1u) << m_Out;
    }
}
TEST_F(LevelButtonsPlayerLoop, NotNowEndsTheWaitForTheNewDancesShare)
{
    std::map<int, std::pair<bool, bool>> waitingAndSharing;
    PlayWithButtons(130, Tap(100, 384, 812), [&](int frame, GameController& controller) {
        if (frame == 70)  // as the hero's new dance leaves them
            controller.sharingInProgress = true;
        waitingAndSharing[frame] = {controller.waitingForNewDance, controller.sharingInProgress};
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(waitingAndSharing[99], std::make_pair(true, true));
    EXPECT_EQ(waitingAndSharing[104], std::make_pair(false, false));
    EXPECT_EQ(m_LastControlledFrame, 129) << "the level goes on";
}
TEST_F(LevelButtonsPlayerLoop, TheSettingsPopupOpensFromItsButtonSwitchesTheMusicAndGoesOnBack)
{
    std::map<int, bool> open, musicMuted;
    // The settings popup's music switch is at screen point (304, 452).
    PlayWithButtons(140, Tap(90, 304, 452), [&](int frame, GameController&) {
        if (frame == 70)  // the settings button's click, as its UI button sends it
            Named("LevelButtons(Clone)")->AddComponent<SettingsButton>()->OnClick();
        if (frame == 120)
            Named("SettingsPopup(Clone)")->GetComponent<SettingsPopup>()->OnBackButtonPressed();
        open[frame] = Named("SettingsPopup(Clone)").Get() != nullptr;
        musicMuted[frame] = ZQUBgMusicMng::Instance()->Mute();
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_FALSE(open[69]);
    EXPECT_TRUE(open[71]);
    EXPECT_FALSE(musicMuted[89]);
    EXPECT_TRUE(musicMuted[95]);
    EXPECT_EQ(Count("Music_Off"), 1u) << m_Out;
    EXPECT_TRUE(open[119]);
    EXPECT_FALSE(open[122]) << "back closes it";
}
TEST_F(LevelButtonsPlayerLoop, APopupButtonReleasedOverTheUICanvasNeitherGrowsBackNorActs)
{
    std::map<int, std::pair<float, float>> sizes;  // (covered, open) go buttons' x scale
    PlayWithButtons(150, Tap(100, 384, 262) + Tap(120, 234, 812), [&](int frame, GameController&) {
        if (frame == 60)
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New("UICover")));
        if (frame <= 60)
            return;
        float covered = 0, open = 0;
        const Ref<DivivUvozev::Transform> buttons = Named("LevelButtons(Clone)")->transform();
        for (int32_t i = 0; i < buttons->childCount(); ++i)
            if (Ref<DivivUvozev::Transform> child = buttons->GetChild(i); KitText::Of(child->gameObject()->name()) == "goButton")
                (child->localPosition().y > 0 ? covered : open) = child->localScale().x;
        sizes[frame] = {covered, open};
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    // The covered button: the event system learns of a touch only after the
    // frame it begins in, so the press still shrinks the button; the release
    // belongs to the canvas and neither grows it back nor presses go.
    EXPECT_FLOAT_EQ(sizes[99].first, 1.0f) << m_Out;
    EXPECT_FLOAT_EQ(sizes[104].first, sizes[101].first);
    // The open one shrinks while held, grows back, and presses go (in play: no change of state).
    EXPECT_FLOAT_EQ(sizes[121].second, 0.9f);
    EXPECT_FLOAT_EQ(sizes[124].second, 1.0f);
    EXPECT_EQ(Count("GO BUTTON PRESSED playing"), 1u) << "the open button's alone";
}
} // namespace
