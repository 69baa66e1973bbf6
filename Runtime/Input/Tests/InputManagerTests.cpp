/*
 * Feeds made-up raw state to an InputManager and checks its axis values, key queries, joystick
 * combination and stored bytes. The fixture puts a TimeManager and an InputManager into the
 * manager context, because key axes ramp by the time step. A test writes raw state with the
 * setters, ProcessInput turns it into axis values and InputEndFrame forgets the frame's changes.
 * Storage tests compare with bytes laid out by hand, so a matching mistake in reader and writer
 * still shows. Exact float checks repeat the axis arithmetic in the same order, since another
 * order could round differently.
 */
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The stored form by hand: 4-byte little-endian words, strings as a length
// and their bytes padded to 4.
void Str(Bytes& bytes, const std::string& text)
{
    // The length counts the text without its padding: "Steer" stores 5 and takes 4 + 5 + 3 = 12
    // bytes.
    Le32(bytes, std::uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    // This aligns the whole buffer, which equals padding the string because the buffer is a
    // multiple of 4 before each call.
    while (bytes.size() % 4)
        bytes.push_back(0);
}

void Float(Bytes& bytes, float value) { Le32(bytes, std::bit_cast<std::uint32_t>(value)); }

// One axis as it is stored, with buttons as key names rather than codes. The constants below fill
// it by position, so the member order matters.
struct StoredAxis
{
    std::string name, descriptive, descriptiveNegative;
    std::string negative, positive, altNegative, altPositive;
    float gravity, dead, sensitivity;
    bool snap, invert;
    int type, axis, joyNum;
};

// Lays out the axis count and then each axis. An axis with seven empty strings takes 7 * 4 + 3 * 4
// + 4 + 3 * 4 = 56 bytes, the smallest size an axis can have.
Bytes ManagerBytes(const std::vector<StoredAxis>& axes)
{
    Bytes bytes;
    Le32(bytes, std::uint32_t(axes.size()));
    for (const StoredAxis& a : axes)
    {
        for (const std::string* text : {&a.name, &a.descriptive, &a.descriptiveNegative, &a.negative, &a.positive,
                                        &a.altNegative, &a.altPositive})
            Str(bytes, *text);
        Float(bytes, a.gravity);
        Float(bytes, a.dead);
        Float(bytes, a.sensitivity);
        bytes.push_back(a.snap);
        bytes.push_back(a.invert);
        // snap and invert take one byte each; two zero bytes bring the integers back to a 4-byte
        // boundary.
        bytes.push_back(0);
        bytes.push_back(0);
        Le32(bytes, std::uint32_t(a.type));
        Le32(bytes, std::uint32_t(a.axis));
        Le32(bytes, std::uint32_t(a.joyNum));
    }
    return bytes;
}

const StoredAxis kStoredKeys = {"Steer", "Turn", "Turn back", "left", "right", "a", "d", 3.0f, 0.001f, 3.0f,
                                true, false, 0, 0, 0};
// type, axis and joyNum are 2, 5 and 4, all different, so fields read in the wrong order would
// show.
const StoredAxis kStoredStick = {"Throttle", "", "", "", "", "", "", 0.0f, 0.19f, 1.0f, false, true, 2, 5, 4};

class InputManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        SetManagerPtrInContext(ManagerContext::kInputManager, input);
        // The expected values below rest on this step: a sensitivity of 3 moves a key axis by 3 *
        // 0.02 = 0.06 a frame.
        ASSERT_EQ(time->GetDeltaTime(), 0.02f);
    }

    // One frame: the axes from this frame's raw state, then the frame's end.
    void Frame()
    {
        // The order matters: InputEndFrame zeroes the mouse delta, so mouse axes processed after
        // it would read 0.
        input->ProcessInput();
        input->InputEndFrame();
    }

    // A misspelt name gives code 0, which SetKeyState ignores, so a typo in a test shows up as a
    // key that does not go down.
    void Press(const char* key) { input->SetKeyState(KeyNameToKeyCode(key), 1); }
    void Release(const char* key) { input->SetKeyState(KeyNameToKeyCode(key), 0); }

    // The reference points into the axis vector and dies when a test replaces or reloads the axes.
    InputAxis& Axis(std::size_t index) { return input->GetAxes()[index]; }

    // Reads the bytes into the existing manager. A complete read must end exactly at the last
    // byte, so leftover bytes fail the test. Damaged input passes false for expectComplete and is
    // judged by outOfBounds instead, but End is still called to finish the read.
    void Read(const Bytes& bytes, bool expectComplete = true)
    {
        ByteSource cacher(bytes, 512);
        BinaryReadTransfer transfer(kTransferSerializedFile);
        transfer.GetCachedReader().InitRead(cacher, 0, bytes.size());
        input->VirtualTransfer(transfer);
        outOfBounds = transfer.GetCachedReader().IsOutOfBounds();
        if (expectComplete)
            EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
        else
            transfer.GetCachedReader().End();
    }

    Bytes Write()
    {
        BlockMemoryCacheWriter memory;
        BinaryWriteTransfer transfer(kTransferSerializedFile);
        transfer.GetCachedWriter().InitWrite(memory);
        input->VirtualTransfer(transfer);
        transfer.GetCachedWriter().CompleteWriting();
        // The bytes are copied out because memory is a local that goes with this call.
        return CopyWrittenBytes(memory);
    }

    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    bool outOfBounds = false;
};
} // namespace

TEST_F(InputManagerTest, ANewManagerHasTheDefaultAxes)
{
    struct Row
    {
        const char* name;
        int type;
        const char* positive;
        const char* negative;
        const char* altPositive;
        const char* altNegative;
        float gravity, dead, sensitivity;
        bool snap, invert;
        int axis;
    };
    // The order counts as well, since other tests reach axes by index: 0 and 1 are the Horizontal
    // and Vertical keys, 6 and 7 the mouse movement, 10 the joystick's Vertical, 15 and 16 the two
    // Submit axes.
    const Row rows[] = {
        {"Horizontal", 0, "right", "left", "d", "a", 3, 0.001f, 3, true, false, 0},
        {"Vertical", 0, "up", "down", "w", "s", 3, 0.001f, 3, true, false, 0},
        {"Fire1", 0, "left ctrl", "", "mouse 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "left alt", "", "mouse 1", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "left cmd", "", "mouse 2", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "space", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Mouse X", 1, "", "", "", "", 0, 0, 0.1f, false, false, 0},
        {"Mouse Y", 1, "", "", "", "", 0, 0, 0.1f, false, false, 1},
        {"Mouse ScrollWheel", 1, "", "", "", "", 0, 0, 0.1f, false, false, 2},
        {"Horizontal", 2, "", "", "", "", 0, 0.19f, 1, false, false, 0},
        {"Vertical", 2, "", "", "", "", 0, 0.19f, 1, false, true, 1},
        {"Fire1", 0, "joystick button 0", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire2", 0, "joystick button 1", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Fire3", 0, "joystick button 2", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Jump", 0, "joystick button 3", "", "", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "return", "", "joystick button 0", "", 1000, 0.001f, 1000, false, false, 0},
        {"Submit", 0, "enter", "", "space", "", 1000, 0.001f, 1000, false, false, 0},
        {"Cancel", 0, "escape", "", "joystick button 1", "", 1000, 0.001f, 1000, false, false, 0},
    };
    // Stops the test on a wrong count, before the loop could index past the end of the axes.
    ASSERT_EQ(input->GetAxes().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        const Row& row = rows[i];
        const InputAxis& axis = Axis(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(axis.m_Name, row.name);
        EXPECT_EQ(axis.type, row.type);
        // Buttons are compared by name; an unused button is code 0, which has no name and so
        // matches the empty string.
        EXPECT_EQ(KeyCodeToKeyName(axis.positiveButton), row.positive);
        EXPECT_EQ(KeyCodeToKeyName(axis.negativeButton), row.negative);
        EXPECT_EQ(KeyCodeToKeyName(axis.altPositiveButton), row.altPositive);
        EXPECT_EQ(KeyCodeToKeyName(axis.altNegativeButton), row.altNegative);
        EXPECT_EQ(axis.gravity, row.gravity);
        EXPECT_EQ(axis.dead, row.dead);
        EXPECT_EQ(axis.sensitivity, row.sensitivity);
        EXPECT_EQ(axis.snap, row.snap);
        EXPECT_EQ(axis.invert, row.invert);
        EXPECT_EQ(axis.axis, row.axis);
        EXPECT_EQ(axis.joyNum, 0);
        EXPECT_EQ(axis.descriptiveName, "");
        EXPECT_EQ(axis.value, 0.0f);
    }
    EXPECT_TRUE(input->GetTouchesSimulateMouse());
    EXPECT_FALSE(input->GetQuitRequested());
    EXPECT_EQ(&GetInputManager(), input);
}

TEST_F(InputManagerTest, AKeyAxisRampsFallsAndSnaps)
{
    const float step = 3.0f * 0.02f;
    float expected = 0.0f;
    Press("right");
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame();
        // Summed frame by frame, as the axis does it. Multiplying the step by the frame number
        // could round differently and fail the exact comparison.
        expected += step;
        EXPECT_EQ(input->GetAxis("Horizontal"), expected) << frame;
        // The raw value jumps to 1 with the key, while the ramped one has only reached 0.06 after
        // the first frame.
        EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    }
    EXPECT_NEAR(expected, 0.3f, 1e-6f);

    Release("right");
    for (int frame = 0; frame < 4; ++frame)
    {
        Frame();
        // Gravity is 3 like the sensitivity, so the fall uses the same step: four frames take the
        // value from 0.30 to 0.06.
        expected -= step;
        EXPECT_EQ(input->GetAxis("Horizontal"), expected) << frame;
        EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);
    }
    // The fifth frame takes off the last 0.06, up to rounding; the sixth deals with any remainder,
    // so an exact 0 can be expected.
    Frame();
    Frame();
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);

    // Reversal: snap to 0 at once, then ramp the other way.
    Press("d");
    Frame();
    Frame();
    Release("d");
    Press("a");
    Frame();
    // Two frames of "d" had brought the value to 0.12. The snap uses up this whole frame, and the
    // first step of -0.06 comes only in the next one, although the raw value is already -1.
    EXPECT_EQ(Axis(0).value, 0.0f);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), -1.0f);
    Frame();
    EXPECT_EQ(Axis(0).value, -step);
}

TEST_F(InputManagerTest, WithoutSnapAReversalAddsGravity)
{
    InputAxis& axis = Axis(0);
    axis.snap = false;
    axis.gravity = 5.0f;
    axis.value = 0.5f;
    // The key stays held through all three parts of this test, as ending a frame does not release
    // it.
    Press("left");
    Frame();
    // 0.5 - 0.06 - 0.10 = 0.34: as long as the value is still on the other side of zero, gravity
    // speeds up the reversal.
    EXPECT_EQ(axis.value, (0.5f - 3.0f * 0.02f) - 5.0f * 0.02f);
    // Past zero only the sensitivity counts.
    axis.value = 0.01f;
    Frame();
    // 0.01 - 0.06 = -0.05. The sensitivity step alone crosses zero, so gravity is decided on the
    // value after that step and adds nothing here.
    EXPECT_EQ(axis.value, 0.01f - 3.0f * 0.02f);
    // Clamped at -1.
    axis.value = -0.99f;
    Frame();
    // The step would lead to -1.05.
    EXPECT_EQ(axis.value, -1.0f);
}

// Frames without keys leave a resting axis as a direct update would, to the
// bit (an inverted axis reads a negative zero), and an axis that is not at
// rest still falls back under gravity.
TEST_F(InputManagerTest, IdleFramesKeepEveryAxisAsAnUpdateWould)
{
    for (bool inverted : {false, true})
    {
        SCOPED_TRACE(inverted);
        for (InputAxis& axis : input->GetAxes())
        {
            axis.invert = inverted;
            // The key buttons' default gravity of 1000 would move by 20 a frame and end every fall
            // at once; 3 makes it gradual.
            axis.gravity = 3.0f;
            axis.rawValue = 0.0f;
        }
        auto idleFrames = [&](int count) {
            for (int frame = 0; frame < count; ++frame)
            {
                // The copy is taken before the frame, so the plain Update and the manager start
                // from the same state. The 0.02 passed to Update has to match the time manager's
                // step.
                std::vector<InputAxis> expected = input->GetAxes();
                for (InputAxis& axis : expected)
                    axis.Update(*input, 0.02f);
                Frame();
                for (size_t i = 0; i < expected.size(); ++i)
                {
                    // Compared as bit patterns because 0.0f == -0.0f holds, which would hide a
                    // lost sign on an inverted axis.
                    EXPECT_EQ(std::bit_cast<uint32_t>(Axis(i).value), std::bit_cast<uint32_t>(expected[i].value)) << frame;
                    EXPECT_EQ(std::bit_cast<uint32_t>(Axis(i).rawValue), std::bit_cast<uint32_t>(expected[i].rawValue))
                        << frame;
                }
            }
        };
        idleFrames(2);
        Press("right");
        Frame();
        Release("right");
        // The single pressed frame moved Horizontal by 0.06, which gravity takes back at 0.06 a
        // frame; the remaining frames cover the axis once it rests again.
        idleFrames(60);
        EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    }
}

TEST_F(InputManagerTest, BothDirectionsHeldKeepTheValue)
{
    Press("right");
    Frame();
    Press("left");
    Frame();
    Frame();
    // The first frame gave 0.06. With both keys down the raw value is 0, yet two more frames leave
    // the value alone: a raw value of 0 is not by itself enough for gravity to pull.
    EXPECT_EQ(input->GetAxis("Horizontal"), 3.0f * 0.02f);
    EXPECT_EQ(Axis(0).rawValue, 0.0f);
}

TEST_F(InputManagerTest, KeyStatesWithinAFrame)
{
    const int space = KeyNameToKeyCode("space");
    input->SetKeyState(space, 1);
    // The release clears the held bit, but the down bit stays until InputEndFrame. GetKey accepts
    // either, so a tap shorter than a frame is not lost.
    input->SetKeyState(space, 0);
    EXPECT_TRUE(input->GetKey(space));
    EXPECT_TRUE(input->GetKeyDown(space));
    EXPECT_TRUE(input->GetKeyUp(space));
    input->InputEndFrame();
    EXPECT_FALSE(input->GetKey(space));
    EXPECT_FALSE(input->GetKeyDown(space));
    EXPECT_FALSE(input->GetKeyUp(space));

    // Repeated reports of one state change nothing; other values release.
    input->SetKeyState(space, 1);
    input->InputEndFrame();
    input->SetKeyState(space, 1);
    EXPECT_TRUE(input->GetKey(space));
    EXPECT_FALSE(input->GetKeyDown(space));
    input->SetKeyState(space, 2);
    EXPECT_TRUE(input->GetKeyUp(space));
    EXPECT_FALSE(input->GetKey(space));
    input->SetKeyState(space, 0);
    input->InputEndFrame();
    // The key has been up since the report of 2, so this release finds nothing held and sets no up
    // bit.
    input->SetKeyState(space, 0);
    EXPECT_FALSE(input->GetKeyUp(space));

    // Mouse buttons share the key sets: button 1 is code 323 + 1 = 324.
    input->SetKeyState(kFirstMouseButtonKeyCode + 1, 1);
    EXPECT_TRUE(input->GetMouseButton(1));
    EXPECT_TRUE(input->GetMouseButtonDown(1));
    EXPECT_FALSE(input->GetMouseButtonUp(1));
    EXPECT_FALSE(input->GetMouseButton(0));
}

TEST_F(InputManagerTest, CodesOutsideTheSetsAreIgnored)
{
    // 570 is the first code past the sets. 0 lies inside them and is refused because it stands for
    // no key.
    for (int code : {-1, 0, kKeyCodeCount, kKeyCodeCount + 64, 1 << 30})
    {
        input->SetKeyState(code, 1);
        EXPECT_FALSE(input->GetKey(code)) << code;
        EXPECT_FALSE(input->GetKeyDown(code)) << code;
        input->SetKeyState(code, 0);
        EXPECT_FALSE(input->GetKeyUp(code)) << code;
    }
    EXPECT_TRUE(input->GetKeysHeld().none());
    // Added to 323 without a check, button -400 would give code -77 and button 300 code 623, both
    // out of range.
    EXPECT_FALSE(input->GetMouseButton(-400));
    EXPECT_FALSE(input->GetMouseButtonDown(300));
    // Buttons whose key code would pass the int range.
    for (int button : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 100})
    {
        // Adding 323 to these would overflow an int, which is undefined. MouseButtonKeyCode
        // compares the button with 570 - 323 = 247 before it adds.
        EXPECT_FALSE(input->GetMouseButton(button)) << button;
        EXPECT_FALSE(input->GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(input->GetMouseButtonUp(button)) << button;
    }
    // No key held means the axes whose unused buttons are 0 stay still.
    Frame();
    EXPECT_EQ(input->GetAxis("Jump"), 0.0f);
}

TEST_F(InputManagerTest, JoystickAxisDeadZone)
{
    InputAxis stick("Stick");
    stick.MakeJoystickAxis(2);
    stick.joyNum = 3;
    input->GetAxes() = {stick};
    struct Case
    {
        float raw, value;
    };
    // Outside the dead zone of 0.19 the rest is stretched back to the full range and the sign
    // kept: 0.595 gives (0.595 - 0.19) / (1 - 0.19) = 0.5. Exactly 0.19 still counts as dead, and
    // -1.2 would give about -1.25 and is clamped to -1.
    for (Case c : {Case{0.1f, 0.0f}, {-0.1f, 0.0f}, {0.19f, 0.0f}, {0.595f, 0.5f}, {-0.595f, -0.5f}, {-1.2f, -1.0f},
                   {1.5f, 1.0f}, {1.0f, 1.0f}})
    {
        input->SetJoystickPosition(3, 2, c.raw);
        Frame();
        EXPECT_FLOAT_EQ(input->GetAxis("Stick"), c.value) << c.raw;
        // The raw value keeps the reported position, unclamped and without the dead zone: 1.5
        // stays 1.5.
        EXPECT_EQ(Axis(0).rawValue, c.raw);
        // For a joystick axis GetAxisRaw returns the processed value; only rawValue holds the
        // position as reported.
        EXPECT_EQ(input->GetAxisRaw("Stick"), Axis(0).value);
    }
}

// Joystick 0 is combined again only after a change: frames without one keep
// the combination, and every kind of change is seen in the next frame.
TEST_F(InputManagerTest, JoystickZeroFollowsEachChangeAcrossFrames)
{
    input->SetJoystickPosition(3, 0, 0.6f);
    input->ProcessInput();
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 0), 0.6f) << "a frame without a change keeps it";
    // Going back to 0 must count as a change too, or joystick 0 would stay at 0.6.
    input->SetJoystickPosition(3, 0, 0.0f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 0), 0.0f) << "the stick let go";
    // The other joysticks are all at 0 on this axis, so the combination puts 0 over the 0.4.
    input->SetJoystickPosition(0, 0, 0.4f);
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 0), 0.0f) << "a direct write to joystick 0 is combined over";
    input->SetJoystickPosition(2, 5, -0.3f);
    input->ProcessInput();
    // The reset zeroes joystick 2 as well as the combined joystick 0, so the next combination
    // cannot bring the -0.3 back.
    input->ResetInputAxes();
    input->ProcessInput();
    EXPECT_EQ(input->GetJoystickPosition(0, 5), 0.0f);
    EXPECT_EQ(input->GetJoystickPosition(2, 5), 0.0f);
}

TEST_F(InputManagerTest, JoystickZeroCombinesTheOthers)
{
    input->SetJoystickPosition(2, 0, -0.7f);
    input->SetJoystickPosition(5, 0, 0.7f);
    input->SetJoystickPosition(1, 3, 0.2f);
    input->SetJoystickPosition(4, 3, -0.9f);
    input->SetJoystickPosition(11, 19, 0.25f);
    input->SetJoystickPosition(0, 7, 0.5f); // overwritten by the combination
    input->ProcessInput();
    // -0.7 and 0.7 tie in magnitude, and the value of joystick 2 stands over that of joystick 5.
    EXPECT_EQ(input->GetJoystickPosition(0, 0), -0.7f);
    // The larger magnitude wins and keeps its sign: -0.9 over 0.2.
    EXPECT_EQ(input->GetJoystickPosition(0, 3), -0.9f);
    EXPECT_EQ(input->GetJoystickPosition(0, 19), 0.25f);
    EXPECT_EQ(input->GetJoystickPosition(0, 7), 0.0f);
    // The default joystick axes read joystick 0; "Vertical" is inverted.
    input->SetJoystickPosition(1, 1, 0.595f);
    input->ProcessInput();
    // The dead zone turns 0.595 into 0.405 / 0.81 = 0.5, and the inversion then negates the value
    // and the raw value alike.
    EXPECT_FLOAT_EQ(Axis(10).value, -0.5f);
    EXPECT_EQ(Axis(10).rawValue, -0.595f);

    // Each coordinate needs its own check: in one flat array, joystick 0 axis 20 would land on the
    // first axis of joystick 1.
    for (auto [joystick, axis] : {std::pair{-1, 0}, {12, 0}, {0, -1}, {0, 20}, {1 << 20, 1 << 20}})
    {
        input->SetJoystickPosition(joystick, axis, 1.0f);
        EXPECT_EQ(input->GetJoystickPosition(joystick, axis), 0.0f);
    }
}

TEST_F(InputManagerTest, MouseAxesReadTheChosenComponent)
{
    struct Case
    {
        int axis;
        float raw;
    };
    input->SetMouseDelta(Vector4f{4.0f, -2.0f, 8.0f, 16.0f});
    // Axes 0 and 1 read x and y, but 2 reads w and 3 reads z, crossed against their order in the
    // vector. A number past 3, such as 7, reads w like 2.
    for (Case c : {Case{0, 4.0f}, {1, -2.0f}, {2, 16.0f}, {3, 8.0f}, {7, 16.0f}})
    {
        InputAxis& mouse = Axis(6);
        mouse.axis = c.axis;
        input->ProcessInput();
        EXPECT_EQ(mouse.rawValue, c.raw) << c.axis;
        // Mouse movement is scaled by the sensitivity alone: 4 * 0.1 = 0.4, without the time step
        // of 0.02.
        EXPECT_EQ(mouse.value, c.raw * 0.1f) << c.axis;
        EXPECT_EQ(input->GetAxisRaw("Mouse X"), c.raw * 0.1f) << c.axis;
    }
    EXPECT_EQ(input->GetMouseScrollDelta(), (Vector2f{8.0f, 16.0f}));

    InputAxis& inverted = Axis(7);
    inverted.invert = true;
    // Processed twice because the inversion must start from the mouse delta each time. Negating
    // the stored value again would bring it back to -0.2.
    input->ProcessInput();
    input->ProcessInput();
    EXPECT_EQ(inverted.value, -(-2.0f * 0.1f));
    EXPECT_EQ(inverted.rawValue, 2.0f);

    input->InputEndFrame();
    EXPECT_EQ(input->GetMouseDelta(), Vector4f());
    input->ProcessInput();
    EXPECT_EQ(input->GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputManagerTest, SameNamedAxesGiveTheLargestMagnitude)
{
    Press("right");
    input->SetJoystickPosition(1, 0, -0.595f);
    input->ProcessInput();
    // The key has ramped to 0.06 and the stick gives -0.5, so the stick wins and its sign is kept.
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -0.5f);

    std::vector<InputAxis>& axes = input->GetAxes();
    // The values are set by hand from here on and no ProcessInput follows, so GetAxis sees exactly
    // these numbers.
    axes.assign(2, InputAxis("Both"));
    // The second axis gets another type to show that the lookup goes by name and value, whatever
    // the type.
    axes[1].type = InputAxis::kMouseMovement;
    axes[0].value = 0.5f;
    axes[1].value = -0.5f;
    // 0.5 and -0.5 tie, and the first axis wins.
    EXPECT_EQ(input->GetAxis("Both"), 0.5f);
    axes[0].value = 0.0f;
    EXPECT_EQ(input->GetAxis("Both"), -0.5f);
    EXPECT_EQ(input->GetAxis("both"), 0.0f);
    EXPECT_EQ(input->GetAxis("Bot"), 0.0f);
    EXPECT_EQ(input->GetAxis(""), 0.0f);
    EXPECT_EQ(input->GetAxisRaw("Nothing"), 0.0f);
}

TEST_F(InputManagerTest, SubmitReadsTheSecondAxisForSpace)
{
    Press("space");
    input->ProcessInput();
    EXPECT_EQ(Axis(15).value, 0.0f);
    // A sensitivity of 1000 gives 1000 * 0.02 = 20 in the first frame, clamped to 1, so
    // button-like axes reach full value at once. Axis 15 stays at 0 because its keys are "return"
    // and "joystick button 0".
    EXPECT_EQ(Axis(16).value, 1.0f);
    EXPECT_EQ(input->GetAxis("Submit"), 1.0f);
    EXPECT_EQ(input->GetAxis("Jump"), 1.0f);
    EXPECT_TRUE(input->GetButtonDown("Submit"));
}

TEST_F(InputManagerTest, ButtonDownOnlyForKeyAxes)
{
    EXPECT_FALSE(input->GetButtonDown("Fire1"));
    // These reach Fire1 in three ways: as the positive button of axis 2, as its alternative
    // button, and as the positive button of the second Fire1, axis 11.
    for (const char* key : {"left ctrl", "mouse 0", "joystick button 0"})
    {
        Press(key);
        // GetButtonDown answers from the key sets and not from axis values, so it is right before
        // any ProcessInput.
        EXPECT_TRUE(input->GetButtonDown("Fire1")) << key;
        input->InputEndFrame();
        EXPECT_FALSE(input->GetButtonDown("Fire1")) << key;
        Release(key);
        input->InputEndFrame();
    }
    Press("right");
    // Mouse X gets a button that really is down, so the false below comes from the axis type and
    // not from an unused button.
    Axis(6).positiveButton = KeyNameToKeyCode("right");
    EXPECT_FALSE(input->GetButtonDown("Mouse X"));
    EXPECT_FALSE(input->GetButtonDown("fire1"));
    EXPECT_FALSE(input->GetButtonDown("Unknown"));
    // Down and up again before the frame still counts as down.
    Press("left alt");
    Release("left alt");
    EXPECT_TRUE(input->GetButtonDown("Fire2"));
}

TEST_F(InputManagerTest, ResetInputAxesKeepsPositionAndSettings)
{
    Press("right");
    input->SetMousePosition(Vector2f{100.0f, 50.0f});
    input->SetMouseDelta(Vector4f{1.0f, 2.0f, 3.0f, 4.0f});
    input->SetJoystickPosition(4, 4, 0.8f);
    input->GetInputString() = "typed";
    input->GetCompositionString() = "comp";
    input->ProcessInput();
    // CheckConsistency does nothing but call ResetInputAxes, so this covers both.
    input->CheckConsistency();

    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Axis(0).rawValue, 0.0f);
    // A reset clears what an axis has reached, not how it is set up.
    EXPECT_EQ(Axis(0).sensitivity, 3.0f);
    EXPECT_EQ(input->GetMousePosition(), (Vector2f{100.0f, 50.0f}));
    EXPECT_EQ(input->GetMouseDelta(), Vector4f());
    EXPECT_EQ(input->GetJoystickPosition(4, 4), 0.0f);
    EXPECT_EQ(input->GetInputString(), "typed");
    EXPECT_EQ(input->GetCompositionString(), "comp");
    const int right = KeyNameToKeyCode("right");
    EXPECT_FALSE(input->GetKey(right));
    EXPECT_FALSE(input->GetKeyDown(right));
    // A repeated "held" report is a new press.
    Press("right");
    EXPECT_TRUE(input->GetKeyDown(right));
}

TEST_F(InputManagerTest, EndOfFrameForgetsTheFramesChanges)
{
    Press("w");
    input->GetInputString() = "w";
    input->SetMouseDelta(Vector4f{1.0f, 1.0f, 1.0f, 1.0f});
    // Clears the down bit, the typed text and the mouse delta, while the held bit lasts until the
    // key is released.
    input->InputEndFrame();
    EXPECT_TRUE(input->GetKey(KeyNameToKeyCode("w")));
    EXPECT_FALSE(input->GetKeyDown(KeyNameToKeyCode("w")));
    EXPECT_EQ(input->GetInputString(), "");
    EXPECT_EQ(input->GetMouseDelta(), Vector4f());
}

TEST_F(InputManagerTest, StoredFormIsByteExact)
{
    const Bytes stored = ManagerBytes({kStoredKeys, kStoredStick});
    Read(stored);
    ASSERT_EQ(input->GetAxes().size(), 2u);
    const InputAxis& keys = Axis(0);
    EXPECT_EQ(keys.m_Name, "Steer");
    EXPECT_EQ(keys.descriptiveName, "Turn");
    EXPECT_EQ(keys.descriptiveNegativeName, "Turn back");
    // Reading turns the stored names into codes: "left" into 276, "right" into 275, and "a" and
    // "d" into their character codes 97 and 100.
    EXPECT_EQ(keys.negativeButton, 276);
    EXPECT_EQ(keys.positiveButton, 275);
    EXPECT_EQ(keys.altNegativeButton, 97);
    EXPECT_EQ(keys.altPositiveButton, 100);
    EXPECT_TRUE(keys.snap);
    const InputAxis& stick = Axis(1);
    EXPECT_EQ(stick.type, 2);
    EXPECT_EQ(stick.axis, 5);
    EXPECT_EQ(stick.joyNum, 4);
    EXPECT_EQ(stick.dead, 0.19f);
    EXPECT_TRUE(stick.invert);
    // Writing turns the codes back into names, so equal bytes also show that each name survived
    // the way through its code.
    EXPECT_EQ(Write(), stored);
}

TEST_F(InputManagerTest, DefaultAxesSurviveTheRoundTrip)
{
    const Bytes written = Write();
    std::vector<InputAxis> defaults = input->GetAxes();
    // Emptied first, so that the axes found afterwards can only come from the bytes.
    input->GetAxes().clear();
    Read(written);
    ASSERT_EQ(input->GetAxes().size(), defaults.size());
    for (std::size_t i = 0; i < defaults.size(); ++i)
    {
        EXPECT_EQ(Axis(i).m_Name, defaults[i].m_Name);
        EXPECT_EQ(Axis(i).altPositiveButton, defaults[i].altPositiveButton);
        EXPECT_EQ(Axis(i).invert, defaults[i].invert);
    }
    EXPECT_EQ(Write(), written);
}

TEST_F(InputManagerTest, UnknownKeyNamesReadAsNoKey)
{
    StoredAxis odd = kStoredKeys;
    // Four ways to miss: "Left" differs in case, joystick names end at 11, an empty name is no key
    // name, and function keys end at "f15".
    odd.negative = "Left";
    odd.positive = "joystick 12 button 0";
    odd.altNegative = "";
    odd.altPositive = "f16";
    Read(ManagerBytes({odd}));
    const InputAxis& axis = Axis(0);
    EXPECT_EQ(axis.negativeButton, 0);
    EXPECT_EQ(axis.positiveButton, 0);
    EXPECT_EQ(axis.altNegativeButton, 0);
    EXPECT_EQ(axis.altPositiveButton, 0);

    // A code without a name writes an empty name.
    input->GetAxes()[0].positiveButton = 37;
    // 37 is the one code left out of the character names and 9999 lies past all key codes, so both
    // are written as empty names.
    input->GetAxes()[0].negativeButton = 9999;
    StoredAxis expected = odd;
    // altPositive is empty as well: "f16" became code 0 when read, so the original text cannot be
    // written back.
    expected.negative = expected.positive = expected.altPositive = "";
    EXPECT_EQ(Write(), ManagerBytes({expected}));
}

TEST_F(InputManagerTest, AStoredCountBeyondTheBytesFailsTheRead)
{
    LogCapture log;
    // One stored axis, 104 bytes in all. Divided by the 56 bytes of the smallest axis this allows
    // at most 1 element below, however large the count claims to be.
    Bytes stored = ManagerBytes({kStoredKeys});
    // The last two are the largest signed 32-bit value and a pattern that reads as -1 when signed.
    for (std::uint32_t count : {2u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    {
        // Overwrites the leading count in little-endian order: 1000 is 0x3E8 and becomes E8 03 00
        // 00.
        for (int i = 0; i < 4; ++i)
            stored[i] = std::uint8_t(count >> (8 * i));
        Read(stored, false);
        EXPECT_TRUE(outOfBounds) << count;
        // At most what the bytes can hold was allocated.
        EXPECT_LE(input->GetAxes().size(), stored.size() / 56) << count;
    }
    Bytes truncated = ManagerBytes({kStoredKeys});
    // Six bytes off the end remove joyNum and half of axis, while the count stays right.
    truncated.resize(truncated.size() - 6);
    Read(truncated, false);
    EXPECT_TRUE(outOfBounds);
}

TEST_F(InputManagerTest, TypeTreeShape)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, input, int(sizeof(InputManager)));
    input->VirtualTransfer(transfer);
    EXPECT_EQ(tree.m_Type, "InputManager");
    EXPECT_EQ(tree.m_Version, 2);
    // The axes are the only stored member; keys, mouse, joysticks and strings are run-time state.
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree& axes = tree.m_Children.front();
    EXPECT_EQ(axes.m_Name, "m_Axes");
    EXPECT_EQ(axes.m_Type, "vector");
    EXPECT_EQ(axes.m_MetaFlag & 0x800u, 0x800u);
    // A vector is described as one Array node, whose children are the element count and a sample
    // element.
    const TypeTree& array = axes.m_Children.front();
    EXPECT_EQ(array.m_Type, "Array");
    EXPECT_EQ(array.m_Children.front().m_Name, "size");
    const TypeTree& element = array.m_Children.back();
    EXPECT_EQ(element.m_Name, "data");
    EXPECT_EQ(element.m_Type, "InputAxis");
    EXPECT_EQ(element.m_Version, 3);
    // Children inherit "m_Axes"'s flag; an axis on its own shows its fields' flags.
    EXPECT_EQ(element.m_MetaFlag & 0x800u, 0x800u);

    TypeTree axisTree;
    InputAxis axis;
    TypeTreeTransfer axisTransfer(axisTree, 0, &axis, int(sizeof(InputAxis)));
    axisTransfer.Transfer(axis, "Base");
    EXPECT_EQ(axisTree.m_Type, "InputAxis");
    EXPECT_EQ(axisTree.m_Version, 3);
    const TypeTree& root = axisTree;
    std::vector<std::string> fields;
    for (const TypeTree& field : root.m_Children)
        fields.push_back(std::string(field.m_Name.c_str()) + ":" + field.m_Type.c_str() + ":" +
                         std::to_string(field.m_ByteSize) + ":" + std::to_string(field.m_MetaFlag & 0x800));
    // Each entry reads name, type, byte size and the masked flag, where 0x800 prints as 2048.
    // Strings show -1 for their size, and the buttons appear as strings because names are stored,
    // although the axis holds codes in memory.
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "m_Name:string:-1:0", "descriptiveName:string:-1:0", "descriptiveNegativeName:string:-1:0",
                          "negativeButton:string:-1:2048", "positiveButton:string:-1:2048",
                          "altNegativeButton:string:-1:2048", "altPositiveButton:string:-1:2048", "gravity:float:4:0",
                          "dead:float:4:0", "sensitivity:float:4:2048", "snap:bool:1:0", "invert:bool:1:0",
                          "type:int:4:2048", "axis:int:4:0", "joyNum:int:4:0"}));
    // Child 11, counted from 0, is invert. Its alignment flag accounts for the two zero bytes that
    // ManagerBytes writes after the bools.
    auto invert = std::next(root.m_Children.begin(), 11);
    EXPECT_EQ(invert->m_MetaFlag & kAlignAfterMetaFlag, unsigned(kAlignAfterMetaFlag));
}

TEST_F(InputManagerTest, ResetRestoresTheDefaults)
{
    Read(ManagerBytes({kStoredKeys}));
    input->GetCompositionString() = "ime";
    input->Reset();
    // 18 and not 19: the loaded axis is dropped before the defaults are added.
    ASSERT_EQ(input->GetAxes().size(), 18u);
    EXPECT_EQ(Axis(0).m_Name, "Horizontal");
    EXPECT_EQ(Axis(17).m_Name, "Cancel");
    // Unlike ResetInputAxes, Reset empties the composition string too.
    EXPECT_EQ(input->GetCompositionString(), "");
}

TEST_F(InputManagerTest, WithoutATimeManagerKeysDoNotMove)
{
    SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
    Press("right");
    input->ProcessInput();
    // Without a time step the ramp does not advance, while the raw value needs no time and follows
    // the key.
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputManagerTest, AnInvertedKeyAxisRampsOnItsUninvertedValue)
{
    Axis(1).invert = true; // "Vertical" keys
    Press("up");
    Frame();
    EXPECT_EQ(input->GetAxis("Vertical"), -(3.0f * 0.02f));
    Frame();
    // The second frame has to continue from 0.06 to 0.12 and negate only the result. Taking the
    // stored -0.06 as its start, a step towards +1 would cancel it and the axis would not get away
    // from 0.
    EXPECT_EQ(input->GetAxis("Vertical"), -(3.0f * 0.02f + 3.0f * 0.02f));
    EXPECT_EQ(input->GetAxisRaw("Vertical"), -1.0f);
}

TEST(InputManagerClass, RegisteredUnderItsIDAndBase)
{
    EXPECT_EQ(Object::ClassIDToString(InputManager::kClassID), "InputManager");
    EXPECT_EQ(Object::GetSuperClassID(InputManager::kClassID), GlobalGameManager::kClassID);
    // Produced without the fixture: the default axes look up their keys by name, so with the name
    // maps still empty the button checked below would be 0 instead of 275.
    Object* made = Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassID(), 13);
    // The class start-up built the key names the defaults need.
    EXPECT_EQ(static_cast<InputManager*>(made)->GetAxes()[0].positiveButton, 275);
}

TEST_F(InputManagerTest, EveryCutOfTheStoredFormFailsCleanly)
{
    LogCapture log;
    const Bytes whole = Write();
    // Steps of 3 against 4-byte words make the cuts 0, 3, 6, 9 and so on fall at each offset
    // within a word. Length 0 lacks even the count, and the full length, which would succeed, is
    // left out.
    for (std::size_t length = 0; length < whole.size(); length += 3)
    {
        Read(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)), false);
        EXPECT_TRUE(outOfBounds) << length;
        EXPECT_LE(input->GetAxes().size(), 18u);
    }
}
