// The offer to continue a failed level as the player meets it, in the real
// player loop: a continue panel with the video button's radial countdown,
// the excuse button's shrinking bar and the excuse panel, placed over a
// level in play. The countdowns run five seconds of unpaused time on the
// player's clock and tell their end half a second later; the panel takes
// taps only when the level controller allows a continue.
#include <algorithm>
#include <map>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/Testing/LevelPopupsPlayerLoop.h"
#include "Game/Screens/VideoTimer.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace
{
using DivivUvozev::GameObject;

// Centred on the popups' place: the video button above right, the excuse
// button above left, the excuse panel's button below the centre, at
// screen point (384, 662).
const char* kContinueOfferPrefab = R"({"objects": [
  {"class": "GameObject", "name": "ContinueOffer", "components": [
    {"class": "Transform", "fields": {"m_LocalPosition": {"x": 768, "y": 1024, "z": -8}}}],
   "children": [
    {"class": "GameObject", "name": "OfferVideoButton", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 250, "y": 250, "z": 0}}},
      {"class": "SpriteRenderer"},
      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 200, "y": 160}}},
      {"class": "MonoBehaviour", "script": "VideoExcusesButton", "fields": {"countDownTimer": {"ref": "offerVideoTimer"}}}],
     "children": [
      {"class": "GameObject", "name": "OfferVideoTimer", "components": [
        {"class": "Transform"},
        {"class": "MonoBehaviour", "script": "VideoTimer", "id": "offerVideoTimer", "fields": {
          "bgRight": {"ref": "offerBgRight"}, "fillRight": {"ref": "offerFillRight"}, "text": {"ref": "offerSeconds"}}}],
       "children": [
        {"class": "GameObject", "id": "offerBgRight", "name": "OfferBgRight", "components": [
          {"class": "Transform", "fields": {"m_LocalPosition": {"x": 10, "y": 0, "z": 0}}}, {"class": "SpriteRenderer"}]},
        {"class": "GameObject", "id": "offerFillRight", "name": "OfferFillRight", "components": [
          {"class": "Transform", "fields": {"m_LocalPosition": {"x": 10, "y": 0, "z": -0.05}}}, {"class": "SpriteRenderer"}]},
        {"class": "GameObject", "name": "OfferSeconds", "components": [
          {"class": "Transform"}, {"class": "TextMesh", "id": "offerSeconds"}]}]}]},
    {"class": "GameObject", "name": "OfferExcuseButton", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": -250, "y": 250, "z": 0}}}],
     "children": [
      {"class": "GameObject", "name": "OfferExcuseBar", "components": [
        {"class": "Transform"}, {"class": "SpriteRenderer"},
        {"class": "MonoBehaviour", "script": "ContinueButtonTimer"}]}]},
    {"class": "GameObject", "name": "OfferExcusePanel", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": -300, "z": 0}}},
      {"class": "MonoBehaviour", "script": "PopUpsFailedExcuses"}],
     "children": [
      {"class": "GameObject", "name": "OfferUseExcuse", "components": [
        {"class": "Transform"}, {"class": "SpriteRenderer"},
        {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 240, "y": 160}}},
        {"class": "MonoBehaviour", "script": "UseExcuseBtn"}]}]}]}
]})";

// What one frame shows of the offer, and when on the player's clock.
struct OfferFrame
{
    double seconds = 0;  // since the offer was placed
    std::string shown;   // the video countdown's number
    float fillTurn = 0;  // the filled half's turn about z, in degrees
    bool videoTakesTaps = false;
    float videoAlpha = 0;
    bool videoTimerShown = false;
    float barWidth = 0;    // the excuse bar's x scale
    float buttonSize = 0;  // the excuse button's breathing scale
    bool panelTakesTaps = false;
    float panelAlpha = 0;
};

class ContinueOfferPlayerLoop : public LevelPopupsPlayerLoop
{
protected:
    std::map<std::string, std::string> ExtraContent() const override
    {
        return {{"Resources/ContinueOffer.json", kContinueOfferPrefab}};
    }

    static constexpr int kPlaced = 60;  // the count-in is cut at frame 40

    // Plays the first level with the offer placed at frame kPlaced; `between`
    // runs each later frame with the seconds since the offer was placed.
    void PlayOffer(int frames, const std::string& touches, std::function<void(double)> between = nullptr)
    {
        m_StoredLevel = 0;
        Run(frames, Tap(40, 384, 512) + touches, [&](int frame, GameController&) {
            if (frame == 1)
                DebugModeButton::SetDebugMode(m_DebugMode);
            if (frame == kPlaced)
            {
                DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New("ContinueOffer")));
                m_PlacedAt = System::DateTime::Now();
                return;
            }
            if (frame < kPlaced + 1)
                return;
            if (frame == kPlaced + 1)
                Named("OfferExcuseBar")->GetComponent<ContinueButtonTimer>()->StartTimer();
            const double seconds = (System::DateTime::Now() - m_PlacedAt).TotalSeconds();
            if (between)
                between(seconds);
            m_Frames[frame] = Observe(seconds);
        });
    }

    static OfferFrame Observe(double seconds)
    {
        OfferFrame seen;
        seen.seconds = seconds;
        // The countdown's own objects are hidden once its time is up.
        seen.videoTimerShown = Named("OfferVideoTimer").Get() != nullptr;
        if (seen.videoTimerShown)
        {
            seen.shown = KitText::Of(Named("OfferSeconds")->GetComponent<DivivUvozev::TextMesh>()->text());
            seen.fillTurn = Named("OfferFillRight")->transform()->localEulerAngles().z;
        }
        Ref<GameObject> video = Named("OfferVideoButton");
        seen.videoTakesTaps = video->GetComponent<DivivUvozev::BoxCollider2D>()->enabled();
        seen.videoAlpha = video->GetComponent<DivivUvozev::SpriteRenderer>()->color().a;
        seen.barWidth = Named("OfferExcuseBar")->transform()->localScale().x;
        seen.buttonSize = Named("OfferExcuseButton")->transform()->localScale().x;
        Ref<GameObject> use = Named("OfferUseExcuse");
        seen.panelTakesTaps = use->GetComponent<DivivUvozev::BoxCollider2D>()->enabled();
        seen.panelAlpha = use->GetComponent<DivivUvozev::SpriteRenderer>()->color().a;
        return seen;
    }

    // The last frame seen at or before `seconds` after the offer was placed.
    const OfferFrame& At(double seconds) const
    {
        const OfferFrame* last = &m_Frames.begin()->second;
        for (const auto& [frame, seen] : m_Frames)
            if (seen.seconds <= seconds)
                last = &seen;
        return *last;
    }

    bool m_DebugMode = true;  // allows a continue on any level
    std::map<int, OfferFrame> m_Frames;
    System::DateTime m_PlacedAt;
};

TEST_F(ContinueOfferPlayerLoop, TheVideoCountdownShowsTheSecondsLeftChangingAtTheHalvesAndFadesTheButtonHalfASecondAfterFive)
{
    PlayOffer(520, "");
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_FALSE(m_Frames.empty()) << m_Out;

    EXPECT_EQ(At(0.4).shown, "5");
    EXPECT_EQ(At(0.6).shown, "4");
    EXPECT_EQ(At(2.4).shown, "3");
    EXPECT_EQ(At(4.4).shown, "1");
    EXPECT_EQ(At(4.9).shown, "0");
    // The filled half turns back over the first half of the time.
    EXPECT_NEAR(At(1.0).fillTurn, 360 - 360 * 0.2f, 6.0f);

    // No video is ready here: reported, and the button keeps its look until its time is up.
    EXPECT_EQ(Count("Rewarded_Video_Disabled"), 1u) << m_Out;
    EXPECT_TRUE(At(5.2).videoTakesTaps);
    EXPECT_FLOAT_EQ(At(5.2).videoAlpha, 1.0f);
    EXPECT_FALSE(At(5.7).videoTakesTaps) << "its time is up half a second after the five";
    EXPECT_FLOAT_EQ(At(5.7).videoAlpha, 0.3f);
    EXPECT_FALSE(At(5.7).videoTimerShown);
}

TEST_F(ContinueOfferPlayerLoop, TheExcuseBarEmptiesInFiveSecondsWhileItsButtonBreathesAndPausedTimeDoesNotCount)
{
    bool paused = false, resumed = false;
    // The video countdown stops from 2 s to 3 s, the excuse bar from 1 s to 2 s.
    PlayOffer(560, "", [&](double seconds) {
        Ref<GameObject> timer = Named("OfferVideoTimer");
        if (!timer.Get())
            return;
        Ref<VideoTimer> video = timer->GetComponent<VideoTimer>();
        Ref<ContinueButtonTimer> bar = Named("OfferExcuseBar")->GetComponent<ContinueButtonTimer>();
        if (!paused && seconds >= 2.0)
        {
            video->StopTimer();
            paused = true;
        }
        if (paused && !resumed && seconds >= 3.0)
        {
            video->ContinueTimer();
            resumed = true;
        }
        if (seconds >= 1.0 && seconds < 2.0 && bar->_isActive)
            bar->StopTimer();
        if (seconds >= 2.0 && !bar->_isActive && seconds < 2.1)
            bar->ContinueTimer();
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_TRUE(resumed) << m_Out;

    // The paused second is not counted: the number holds, then the end comes a second later.
    EXPECT_EQ(At(2.9).shown, At(2.05).shown);
    EXPECT_EQ(At(3.45).shown, "3") << "2.45 s of unpaused time";
    EXPECT_TRUE(At(6.2).videoTakesTaps);
    EXPECT_FALSE(At(6.7).videoTakesTaps);

    // The bar holds while stopped and is empty after five unpaused seconds.
    EXPECT_NEAR(At(1.9).barWidth, At(1.1).barWidth, 0.01f);
    EXPECT_NEAR(At(3.5).barWidth, 0.5f, 0.05f) << "2.5 of its 5 s";
    EXPECT_NEAR(At(6.2).barWidth, 0.0f, 0.01f);
    // The button breathes between 1 and 1.1 while the bar runs, and stops when it is done.
    float largest = 0, smallest = 2;
    for (const auto& [frame, seen] : m_Frames)
        if (seen.seconds > 2.0 && seen.seconds < 5.5)
        {
            largest = std::max(largest, seen.buttonSize);
            smallest = std::min(smallest, seen.buttonSize);
        }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_NEAR(smallest, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(At(7.0).buttonSize, At(8.0).buttonSize) << "no breathing after the time-out";
}

TEST_F(ContinueOfferPlayerLoop, TheExcusePanelTakesTapsOnlyWhenAContinueIsAllowed)
{
    struct Case
    {
        bool debugMode;
        bool takesTaps;
        float alpha;
        size_t appearReports;
        size_t useCalls;  // the tap on the panel's button reaches the controller
    };
    // Off line and on the first level no continue is allowed; the debug mode allows one.
    for (const Case& c : {Case{true, true, 1.0f, 1, 1}, Case{false, false, 0.5f, 0, 0}})
    {
        SCOPED_TRACE(c.debugMode ? "debug mode" : "first level, off line");
        m_DebugMode = c.debugMode;
        m_Frames.clear();
        PlayOffer(160, Tap(120, 384, 662));
        ASSERT_EQ(m_Status, 0) << m_Out;
        EXPECT_EQ(At(0.5).panelTakesTaps, c.takesTaps);
        EXPECT_FLOAT_EQ(At(0.5).panelAlpha, c.alpha);
        EXPECT_EQ(Count("Appear"), c.appearReports) << m_Out;
        // The old excuse counter never holds one: the controller is asked and keeps the offer.
        EXPECT_EQ(Count("GameController.UseExcuse:False"), c.useCalls) << m_Out;
        EXPECT_EQ(Count("Used_Click"), 0u);
    }
}
TEST(VideoTimerText, TheSecondsLeftChangeAtTheHalves)
{
    const std::pair<float, int> cases[] = {{0.0f, 5}, {0.4f, 5}, {0.6f, 4}, {1.49f, 4}, {1.51f, 3},
                                           {3.6f, 1}, {4.49f, 1}, {4.51f, 0}, {4.99f, 0}};
    for (const auto& [elapsed, shown] : cases)
        EXPECT_EQ(VideoTimer::SecondsShown(elapsed), shown) << elapsed << " s";
}
} // namespace
