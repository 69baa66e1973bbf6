// The bonus seconds of a continued level on the timer display, stepped in
// the player loop: the swell, the count from what the timer showed, the
// green number, the shrink, and only then the seconds and the notice.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/Classroom/LevelTimer.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/OnBonusState.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

// Registered with the script runtime so that a Notice delegate can bind to Heard; the tests read
// heard to learn whether and how often the bonus reported its end.
class BonusNoticeListener : public System::Object
{
public:
    int heard = 0;
    void Heard() { ++heard; }
};

class BonusCountUpTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<BonusNoticeListener>()->registered)
        {
            ScriptRuntime::ClassBuilder<BonusNoticeListener>(ScriptRuntime::CreateImage("GameScreensTests.dll"))
                .Name("ScreensTests", "BonusNoticeListener")
                .Method<&BonusNoticeListener::Heard>("Heard");
        }
        // A fresh listener starts at 0, so notices from an earlier test can't be counted here.
        listener = MakeRef<BonusNoticeListener>();
    }
    // The timer object with its number below it; the level timer is left
    // disabled so it neither counts nor looks for a level.
    void MakeTimer(const char* shown, float seconds)
    {
        timerObject = GameObject::New(String::New("Timer"));
        // A position away from the origin lets a test see that scaling the object leaves it where
        // it was.
        timerObject->transform()->set_position({10, 20, 0});
        bonus = timerObject->AddComponent<OnBonusState>();
        Ref<GameObject> number = GameObject::New(String::New("TimerText"));
        // Being a child, the number swells with the timer object, whose scale is the one the tests
        // read.
        number->transform()->SetParent(timerObject->transform());
        text = number->AddComponent<DivivUvozev::TextMesh>();
        text->set_text(String::New(shown));
        text->set_color({1, 1, 1, 1});
        timer = number->AddComponent<LevelTimer>();
        timer->set_enabled(false);
        timer->_seconds = seconds;
        // Starts as true so that the pause made by SetBonus shows as a change.
        timer->_isCounting = true;
        bonus->text = text;
        bonus->lt = timer;
        bonus->add_onCounterDone(OnBonusState::Notice::New<&BonusNoticeListener::Heard>(listener));
        StepFrames(1);
    }
    std::string Shown() { return KitText::Of(text->text()); }
    float Scale() { return timerObject->transform()->localScale().x; }

    Ref<GameObject> timerObject;
    Ref<OnBonusState> bonus;
    Ref<DivivUvozev::TextMesh> text;
    Ref<LevelTimer> timer;
    Ref<BonusNoticeListener> listener;  // made in the booted player's runtime
};

TEST(BonusCount, ATimerTextAsAStartingCount)
{
    // The whole text has to be an integer, with spaces around it and a sign allowed: "4x" and
    // "1.5" give 0, not 4 or 1, and so does 99999999999, which doesn't fit in an int32_t.
    const std::pair<const char*, int32_t> cases[] = {
        {"7", 7}, {" 12 ", 12}, {"+3", 3}, {"-2", -2}, {"", 0}, {"abc", 0}, {"4x", 0}, {"99999999999", 0}, {"1.5", 0}};
    for (const auto& [shown, count] : cases)
        EXPECT_EQ(OnBonusState::ParseCount(shown), count) << '"' << shown << '"';
}

TEST_F(BonusCountUpTest, SevenCountsUpToTwentyTwoGreenThenTheTimerRunsWithFifteenMore)
{
    MakeTimer("7", 7.2f);
    bonus->SetBonus();
    EXPECT_FALSE(timer->_isCounting) << "paused at once";
    std::vector<std::string> counted;
    float largest = 0;
    bool greenSeen = false;
    int frames = 0;
    // Ends at the first notice, with frames holding the number of frames stepped; the cap of 200
    // keeps a bonus that never reports from looping forever.
    for (; frames < 200 && listener->heard == 0; ++frames)
    {
        StepFrames(1);
        largest = std::max(largest, Scale());
        // Notes changes only: a number stays up for about three frames (0.05 s at 60 a second),
        // and a skipped or repeated one would show in the list.
        if (counted.empty() || counted.back() != Shown())
            counted.push_back(Shown());
        // One step of a colour byte is 1/255, about 0.0039, so a tolerance of 0.004 allows for its
        // rounding.
        const DivivUvozev::Color c = text->color();
        // The text keeps its colour in bytes.
        greenSeen |= std::abs(c.r - OnBonusState::kBonusColor.r) < 0.004f &&
                     std::abs(c.g - OnBonusState::kBonusColor.g) < 0.004f && c.b == 0;
        // In the frame of the notice the timer is already counting again, so that frame is left
        // out.
        if (listener->heard == 0)
        {
            EXPECT_FALSE(timer->_isCounting) << "frame " << frames << ": still paused before the notice";
        }
    }
    ASSERT_EQ(listener->heard, 1);
    std::vector<std::string> expected{"7"};
    for (int n = 8; n <= 22; ++n)
        expected.push_back(std::to_string(n));
    EXPECT_EQ(counted, expected);
    EXPECT_NEAR(largest, OnBonusState::SCALE_AMOUNT, 1e-4f);
    EXPECT_TRUE(greenSeen);
    // 0.5 s up, 15 steps of 0.05 s, 0.5 s down: about 1.75 s at 60 frames a second.
    EXPECT_GE(frames, 100);
    // 1.75 s is 105 frames; the range leaves room for waits that end on whole frames.
    EXPECT_LE(frames, 115);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(text->color().r, 1.0f) << "its own colour again";
    EXPECT_EQ(timerObject->transform()->position().x, 10.0f);
    EXPECT_TRUE(timer->_isCounting);
    // The 15 is added to the exact 7.2 seconds, not to the 7 on display, which would give 22.
    EXPECT_FLOAT_EQ(timer->_seconds, 22.2f);
    StepFrames(60);
    EXPECT_EQ(listener->heard, 1) << "raised once per bonus";
}

// "--" parses as 0, so the display ends at 15, while the timer's own 3 seconds still become 18.
TEST_F(BonusCountUpTest, ATextThatIsNoNumberCountsOneToFifteen)
{
    MakeTimer("--", 3);
    bonus->SetBonus();
    StepFrames(130);
    ASSERT_EQ(listener->heard, 1);
    EXPECT_EQ(Shown(), "15");
    EXPECT_FLOAT_EQ(timer->_seconds, 18.0f);
}

TEST_F(BonusCountUpTest, DestroyedMidwayItNeitherCountsOnNorNotifies)
{
    // The swell takes the first 30 frames and the count about the next 45, so 10 and 50 fall
    // inside one phase each.
    struct Case
    {
        int destroyAfter;  // frames: swelling, then counting
        bool wholeObject;
    } cases[] = {{10, false}, {50, false}, {10, true}, {50, true}};
    for (const Case& c : cases)
    {
        listener = MakeRef<BonusNoticeListener>();
        MakeTimer("7", 7);
        bonus->SetBonus();
        StepFrames(c.destroyAfter);
        // Read before the destruction, since the text goes with the whole object; that is why the
        // later comparison is limited to the component's cases.
        const std::string shownThen = Shown();
        const float scaleThen = Scale();
        if (c.wholeObject)
            DivivUvozev::Object::Destroy(timerObject);
        else
            DivivUvozev::Object::Destroy(bonus);
        // Longer than a full bonus of about 105 frames, so a sequence that survived would have
        // raised its notice by then.
        StepFrames(150);
        EXPECT_EQ(listener->heard, 0) << c.destroyAfter << " " << c.wholeObject;
        EXPECT_FALSE(timer->_isCounting) << c.destroyAfter << ": the timer stays paused";
        if (!c.wholeObject)
        {
            EXPECT_EQ(Shown(), shownThen) << c.destroyAfter << ": the count stopped";
            EXPECT_EQ(Scale(), scaleThen) << c.destroyAfter << ": the swell stopped";
        }
    }
}
} // namespace
