/*
 * The tests parse short recorded input texts and play them frame by frame into a touch table, then
 * read the table back as the engine would. A frame is played with PlayDeviceEvents first, for
 * rotations, and PlayFrame second, for touches, keys and sensor samples; tests without rotations
 * use PlayFrame alone. Touches stay inside the table given by the caller, whereas keyboard, host
 * window, motion receivers and content orientation are global, so the last test resets them
 * itself.
 */
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RecordedInputPlayback.h"
#include "Platform/Application/Views/HostWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace
{
// A 100 x 50 point view on a 200 x 100 pixel screen, 10 frames a second.
RecordedInputView PlaybackView()
{
    RecordedInputView view;
    // 100 points over 200 pixels and 50 over 100: two pixels to a point on both axes, which the
    // expected positions below rest on.
    view.widthPoints = 100;
    view.heightPoints = 50;
    view.screenWidth = 200;
    view.screenHeight = 100;
    view.frameSeconds = 0.1;
    return view;
}

// Parses the text and hands the events over to a playback. A parse error fails the test with its
// line and reason but does not stop it, because a fatal assertion cannot be used in a function
// that returns a value.
RecordedInputPlayback MakePlayback(const std::string& text)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_TRUE(ParseRecordedInput(text, events, error)) << error.line << ": " << error.reason;
    return RecordedInputPlayback(std::move(events), PlaybackView());
}

// Copies the active touches out, so the result stays as it was when the table moves on to the next
// frame. It also checks that each index below the active count can be read.
std::vector<TouchRecord> CurrentTouches(const TouchTable& table)
{
    std::vector<TouchRecord> touches(static_cast<size_t>(table.GetActiveTouchCount()));
    for (size_t i = 0; i < touches.size(); ++i)
        EXPECT_TRUE(table.GetActiveTouch(static_cast<int>(i), touches[i]));
    return touches;
}
} // namespace

TEST(RecordedInputPlayback, ATouchIsSeenFrameByFrameInScreenPixels)
{
    RecordedInputPlayback playback = MakePlayback("touch 1 0 began 25 10 1\n"
                                                  "touch 2 0 moved 50 25 1\n"
                                                  "touch 4 0 ended 50 25 1\n");
    TouchTable table;
    playback.PlayFrame(0, table);
    EXPECT_EQ(table.GetActiveTouchCount(), 0);

    playback.PlayFrame(1, table);
    auto touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 1u);
    // The phases as the table numbers them: 0 began, 1 moved, 2 held still, 3 ended, 4 canceled.
    EXPECT_EQ(touches[0].phase, 0);
    EXPECT_FLOAT_EQ(touches[0].positionX, 50);
    // 10 points from the top are 20 pixels, and 100 - 20 = 80 from the bottom. The raw position
    // below keeps the 10 of the file, neither scaled nor flipped.
    EXPECT_FLOAT_EQ(touches[0].positionY, 80);  // from the bottom
    EXPECT_FLOAT_EQ(touches[0].rawPositionY, 10);
    EXPECT_FLOAT_EQ(touches[0].timeDelta, 0);

    playback.PlayFrame(2, table);
    touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, 1);
    EXPECT_FLOAT_EQ(touches[0].positionDeltaX, 50);
    // 25 points down is 50 pixels from the bottom, and 50 - 80 = -30: moving down the screen gives
    // a negative delta.
    EXPECT_FLOAT_EQ(touches[0].positionDeltaY, -30);
    EXPECT_NEAR(touches[0].timeDelta, 0.1f, 1e-6);

    playback.PlayFrame(3, table);  // not in the file: held still
    touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, 2);
    EXPECT_FLOAT_EQ(touches[0].positionDeltaX, 0);

    playback.PlayFrame(4, table);
    touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, 3);
    // Two frames of 0.1 s since the move in frame 2; the held frame between them does not restart
    // the count.
    EXPECT_NEAR(touches[0].timeDelta, 0.2f, 1e-6);  // since its last event

    // The ended touch was still active in frame 4, so that its end could be seen, and is taken out
    // when the next frame is played.
    playback.PlayFrame(5, table);
    EXPECT_EQ(table.GetActiveTouchCount(), 0);
    EXPECT_TRUE(playback.Finished());
}

TEST(RecordedInputPlayback, AnEndInTheFrameOfItsBeganIsSeenOneFrameLater)
{
    RecordedInputPlayback playback = MakePlayback("touch 1 7 began 10 10\ntouch 1 7 canceled 10 10\n");
    TouchTable table;
    playback.PlayFrame(1, table);
    auto touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);  // the slot's index
    EXPECT_EQ(touches[0].phase, 0);
    playback.PlayFrame(2, table);
    touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 1u);
    // The delayed end keeps its own phase: a cancel does not turn into a plain end.
    EXPECT_EQ(touches[0].phase, 4);
    playback.PlayFrame(3, table);
    EXPECT_EQ(table.GetActiveTouchCount(), 0);
}

TEST(RecordedInputPlayback, AFramesTouchesArriveGroupedByPhase)
{
    // Finger 2 lifts and finger 1 moves in the frame finger 3 lands; began
    // comes first whatever the file order. Fingers take slots 0, 1 and 2.
    RecordedInputPlayback playback = MakePlayback("touch 0 1 began 0 0\ntouch 0 2 began 0 0\n"
                                                  "touch 1 2 ended 0 0\ntouch 1 1 moved 10 0\ntouch 1 3 began 5 5\n");
    TouchTable table;
    playback.PlayFrame(0, table);
    playback.PlayFrame(1, table);
    const auto touches = CurrentTouches(table);
    ASSERT_EQ(touches.size(), 3u);
    // Slot 1 still belongs to the lifting finger 2 in this frame, so the landing finger 3 takes
    // slot 2. Hence slot 0 is moved, slot 1 ended and slot 2 began.
    for (const TouchRecord& touch : touches)
        EXPECT_EQ(touch.phase, touch.fingerId == 0 ? 1 : touch.fingerId == 1 ? 3 : 0) << touch.fingerId;
}

TEST(RecordedInputPlayback, FingersPastTheTableAreDropped)
{
    std::string text;
    // The <= makes one finger more than the table holds. The last one finds no slot, and its move
    // in frame 1 must not get it one afterwards.
    for (int finger = 0; finger <= TouchTable::kMaxTouches; ++finger)
        text += "touch 0 " + std::to_string(finger) + " began 1 1\n";
    text += "touch 1 " + std::to_string(TouchTable::kMaxTouches) + " moved 2 2\n";
    RecordedInputPlayback playback = MakePlayback(text);
    TouchTable table;
    playback.PlayFrame(0, table);
    EXPECT_EQ(table.GetActiveTouchCount(), TouchTable::kMaxTouches);
    playback.PlayFrame(1, table);
    EXPECT_EQ(table.GetActiveTouchCount(), TouchTable::kMaxTouches);
}

TEST(RecordedInputPlayback, PlaysTheSameWayEveryTime)
{
    // In frame 1 the finger goes from 1 to 9 to 12, which is 11 points or 22 pixels, the sum
    // checked at the end.
    const std::string text = "touch 0 0 began 1 1\ntouch 1 0 moved 9 3\ntouch 1 0 moved 12 6\ntouch 3 0 ended 7 7\n";
    std::vector<std::vector<TouchRecord>> runs[2];
    for (auto& run : runs)
    {
        RecordedInputPlayback playback = MakePlayback(text);
        TouchTable table;
        for (uint32_t frame = 0; frame < 5; ++frame)
        {
            playback.PlayFrame(frame, table);
            run.push_back(CurrentTouches(table));
        }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t frame = 0; frame < runs[0].size(); ++frame)
    {
        ASSERT_EQ(runs[0][frame].size(), runs[1][frame].size());
        // Compares the records byte for byte, so a difference in a field that no other test looks
        // at would show as well.
        for (size_t i = 0; i < runs[0][frame].size(); ++i)
            EXPECT_EQ(std::memcmp(&runs[0][frame][i], &runs[1][frame][i], sizeof(TouchRecord)), 0);
    }
    // Two moves in one frame add up.
    EXPECT_FLOAT_EQ(runs[0][1][0].positionDeltaX, 22);
}

namespace
{
// Each entry is x, y, z and the sample's time in seconds. It is global because the receiver lambda
// captures nothing.
std::vector<std::array<double, 4>> gPlayedSamples;

// The engine view's controller as far as the sensors see it: it follows
// every orientation, and the content turns with it.
class TurningContentController : public HostViewController
{
public:
    // One bit per orientation, 1 << value for the values 1 to 4. Face up, value 5, is no interface
    // orientation and has no bit.
    uint32_t SupportedInterfaceOrientations() const override { return 2 | 4 | 8 | 16; }
    void WillRotateToInterfaceOrientation(int to, double) override { SetRuvovCurrentOrientation(to); }
};
}

TEST(RecordedInputPlayback, KeyLinesTypeIntoTheShownKeyboardAndSensorsReachTheEngine)
{
    // Starts from no keyboard and a reset window, since both outlive a single test.
    KeyboardDelegate::Destroy();
    gPlayedSamples.clear();
    GetMotionReceivers().addAccelerationSample = [](float x, float y, float z, double time) {
        gPlayedSamples.push_back({x, y, z, time});
    };
    GetHostWindow().Reset();
    TurningContentController root;
    // The window is given the address of a local, so root has to live as long as the window uses
    // it.
    GetHostWindow().SetRootViewController(&root);
    RuvovKeyboardShow(0, false, false, false, false, "", "");
    RecordedInputPlayback playback =
        MakePlayback("key 0 text typed words\naccel 0 1 2 3\nrotate 1 3\naccel 1 1 2 3\nrotate 2 5\n"
                     "accel 2 1 0 0\nkey 2 cancel\n");
    TouchTable table;
    playback.PlayDeviceEvents(0);
    playback.PlayFrame(0, table);
    std::string text;
    RuvovKeyboardGetText(text);
    EXPECT_EQ(text, "typed words");
    EXPECT_TRUE(RuvovKeyboardIsActive());
    // Rotations go before the frame's input: the sample of frame 1 is expected already turned,
    // which fails if PlayFrame runs first.
    playback.PlayDeviceEvents(1);
    EXPECT_EQ(GetHostWindow().DeviceOrientation(), 3);
    playback.PlayFrame(1, table);
    playback.PlayDeviceEvents(2);
    // The device reports 5 while the interface stays at 3, as checked below.
    EXPECT_EQ(GetHostWindow().DeviceOrientation(), 5);
    playback.PlayFrame(2, table);
    EXPECT_FALSE(RuvovKeyboardIsActive());
    EXPECT_TRUE(RuvovKeyboardWasCanceled());
    EXPECT_TRUE(playback.Finished());
    // Frame 1 turns into landscape left; lying face up keeps it.
    const std::vector<std::array<double, 4>> expected = {{1, 2, 3, 0.0}, {-2, 1, 3, 0.1}, {0, 1, 0, 0.2}};
    ASSERT_EQ(gPlayedSamples.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(gPlayedSamples[i][k], expected[i][k], 1e-6) << i << " " << k;
    EXPECT_EQ(RuvovCurrentOrientation(), 3);
    EXPECT_EQ(GetHostWindow().InterfaceOrientation(), 3);

    // The input step turns no device: rotations are played between frames.
    GetHostWindow().Reset();
    RecordedInputPlayback turn = MakePlayback("rotate 0 4\n");
    turn.PlayFrame(0, table);
    EXPECT_EQ(GetHostWindow().DeviceOrientation(), 1);
    // The rotation is still waiting for PlayDeviceEvents, so the playback is not finished even
    // though its last frame has been played.
    EXPECT_FALSE(turn.Finished());
    // Puts the shared state back while root still exists. The receivers go too, since they write
    // into gPlayedSamples.
    GetHostWindow().Reset();
    SetRuvovCurrentOrientation(1);
    GetMotionReceivers() = {};
    KeyboardDelegate::Destroy();
}
