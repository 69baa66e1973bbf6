#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/Testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <fstream>

namespace
{
std::vector<RecordedInputEvent> ParseGood(const std::string& text)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_TRUE(ParseRecordedInput(text, events, error)) << error.line << ": " << error.reason;
    return events;
}

// The error of a text the reader must refuse.
RecordedInputError Refusal(const std::string& text)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_FALSE(ParseRecordedInput(text, events, error));
    return error;
}
} // namespace

TEST(RecordedInput, ReadsEveryKindWithCommentsAndBlankLines)
{
    const auto events = ParseGood("# a tap and a swipe\n"
                                  "\n"
                                  "touch 2 0 began 10.5 20 \t\r\n"
                                  "touch 3 0 moved 12 21 2   # second tap\n"
                                  "accel 3 0.5 -1 0\n"
                                  "rotate 4 3\n"
                                  "key 5 text  hello  world \n"
                                  "key 5 done\n"
                                  "key 6 cancel\n"
                                  "touch 6 0 ended 12 21");
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].kind, RecordedInputKind::Touch);
    EXPECT_EQ(events[0].frame, 2u);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[0].phase, 0);
    EXPECT_FLOAT_EQ(events[0].x, 10.5f);
    EXPECT_EQ(events[0].taps, 1);  // taps default to one
    EXPECT_EQ(events[1].phase, 1);
    EXPECT_EQ(events[1].taps, 2);
    EXPECT_EQ(events[2].kind, RecordedInputKind::Accel);
    EXPECT_FLOAT_EQ(events[2].y, -1.0f);
    EXPECT_EQ(events[3].kind, RecordedInputKind::Rotate);
    EXPECT_EQ(events[3].orientation, 3);
    EXPECT_EQ(events[4].kind, RecordedInputKind::KeyText);
    EXPECT_EQ(events[4].text, "hello  world");
    EXPECT_EQ(events[5].kind, RecordedInputKind::KeyDone);
    EXPECT_EQ(events[6].kind, RecordedInputKind::KeyCancel);
    EXPECT_EQ(events[7].phase, 3);
    EXPECT_EQ(events[7].line, 10);
}

TEST(RecordedInput, EmptyAndCommentOnlyTextsHaveNoEvents)
{
    EXPECT_TRUE(ParseGood("").empty());
    EXPECT_TRUE(ParseGood("# nothing\n   \n\n").empty());
}

TEST(RecordedInput, BadLinesNameTheLineAndTheField)
{
    struct Case
    {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"tap 1 0 began 1 1", 1, "unknown kind 'tap' (touch, accel, rotate, key, network or display)"},
        {"# c\ntouch x 0 began 1 1", 2, "FRAME: 'x' is not a frame number (0 or more)"},
        {"touch -1 0 began 1 1", 1, "FRAME: '-1' is not a frame number (0 or more)"},
        {"touch 1 0 began 1.5.2 1", 1, "X: '1.5.2' is not a number"},
        {"touch 1 0 began 1 nan", 1, "Y: 'nan' is not a number"},
        {"touch 1 0 began 1", 1, "Y: missing"},
        {"touch 1 0 pressed 1 1", 1, "PHASE: 'pressed' is not began, moved, stationary, ended or canceled"},
        {"touch 1 2000 began 1 1", 1, "FINGER: 2000 is not 0 to 1023"},
        {"touch 1 0 began 1 1 -2", 1, "TAPS: a tap count below 0"},
        {"touch 1 0 began 1 1 1 extra", 1, "unexpected 'extra' at the end of the line"},
        {"display 3 plug 800 600", 1, "CHANGE: 'plug' is not connect or disconnect"},
        {"display 3 connect 800", 1, "H: missing"},
        {"display 3 connect 0 600", 1, "W H: a screen of 0 x 600 is not 1 to 8192 pixels a side"},
        {"display 3 connect 9000 600", 1, "W H: a screen of 9000 x 600 is not 1 to 8192 pixels a side"},
        {"display 3 disconnect now", 1, "unexpected 'now' at the end of the line"},
        {"touch 5 0 began 1 1\ntouch 4 0 moved 1 1", 2, "FRAME: 4 comes after frame 5"},
        {"touch 1 3 moved 1 1", 1, "PHASE: moved before began for finger 3"},
        {"touch 1 0 began 1 1\ntouch 2 0 ended 1 1\ntouch 3 0 ended 1 1", 3, "PHASE: ended before began for finger 0"},
        {"touch 1 0 began 1 1\ntouch 1 0 began 1 1", 2, "PHASE: began, but finger 0 is already down"},
        {"touch 1 0 began 1 1\ntouch 2 0 ended 1 1\ntouch 2 0 began 1 1", 3,
         "PHASE: began in frame 2, but finger 0 is lifted only in frame 2"},
        {"touch 1 0 began 1 1\ntouch 1 0 ended 1 1\ntouch 2 0 began 1 1", 3,
         "PHASE: began in frame 2, but finger 0 is lifted only in frame 2"},
        {"accel 1 0 0", 1, "Z: missing"},
        {"rotate 1 6", 1, "O: orientation 6 is not 1 to 5"},
        {"rotate 1 0", 1, "O: orientation 0 is not 1 to 5"},
        {"key 1 enter", 1, "action: 'enter' is not text, done or cancel"},
        {"key 1 done now", 1, "unexpected 'now' at the end of the line"},
        {"network 1 lte", 1, "STATUS: 'lte' is not none, wifi or cellular"},
        {"network 1", 1, "STATUS: missing"},
        {"network 1 wifi now", 1, "unexpected 'now' at the end of the line"},
        {"\n\ntouch 1 0 began 1", 3, "Y: missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const RecordedInputError error = Refusal(c.text);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.reason, c.reason);
    }
}

// Every number reads as the correctly rounded float, to the bit: short
// decimals, ones at the edge of what a float holds exactly, and forms
// (exponents, long fractions, many digits) read by the general conversion.
TEST(RecordedInput, NumbersReadAsTheNearestFloat)
{
    const char* const texts[] = {"0",          "-0",          "12.5",        "40.25",     "-0.98",    "0.01",
                                 "0.1",        "0.3",         "1.",          ".5",        "-.75",     "16777216",
                                 "16777217",   "16777.217",   "1.6777217",   "0.0000000001", "0.00000000001",
                                 "123456789",  "3.4028234e38", "1e-3",       "2.5E2",     "0.1000000000000000055511151231257827",
                                 "007.50",     "9999999.9",   "1677721.5",   "-16777216"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const std::string number(text);
        float expected = 0;
        ASSERT_EQ(std::from_chars(number.data(), number.data() + number.size(), expected).ec, std::errc());
        const auto events = ParseGood("accel 0 " + number + " 1 " + number + "\n");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(std::bit_cast<uint32_t>(events[0].x), std::bit_cast<uint32_t>(expected));
        EXPECT_EQ(std::bit_cast<uint32_t>(events[0].z), std::bit_cast<uint32_t>(expected));
    }
    for (const char* bad : {"-", ".", "1.2.3", "+1", "1-", "--1", "1e", "nan", "inf"})
    {
        SCOPED_TRACE(bad);
        std::vector<RecordedInputEvent> events;
        RecordedInputError error;
        EXPECT_FALSE(ParseRecordedInput(std::string("accel 0 ") + bad + " 1 1", events, error));
        EXPECT_EQ(error.reason, std::string("X: '") + bad + "' is not a number");
    }
}

// Plain decimals with up to nine digits, whatever the place of the point,
// read to the bit as the general conversion reads them: a sweep over the
// digit strings near the edges that exact float arithmetic leaves.
TEST(RecordedInput, PlainDecimalsOfEveryLengthReadAsTheNearestFloat)
{
    std::vector<std::string> numbers;
    uint64_t state = 0x9e3779b97f4a7c15u;
    auto next = [&state] { return state = state * 6364136223846793005u + 1442695040888963407u; };
    for (int digitCount = 1; digitCount <= 9; ++digitCount)
        for (int i = 0; i < 4000; ++i)
        {
            uint64_t limit = 1;
            for (int d = 0; d < digitCount; ++d)
                limit *= 10;
            // Half of them near 2^24, the largest whole part read without the general conversion.
            const uint64_t digits = i % 2 ? (next() >> 11) % limit : std::min<uint64_t>(limit - 1, (1u << 24) - (next() >> 60));
            std::string text = std::to_string(digits);
            text.insert(0, size_t(std::max(0, digitCount - int(text.size()))), '0');
            const size_t point = size_t(i % (digitCount + 1));
            text.insert(point, ".");
            numbers.push_back((i % 3 == 0 ? "-" : "") + text);
        }
    std::string file;
    for (const std::string& number : numbers)
        file += "accel 0 " + number + " 0 0\n";
    const auto events = ParseGood(file);
    ASSERT_EQ(events.size(), numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        float expected = 0;
        const std::string& number = numbers[i];
        ASSERT_EQ(std::from_chars(number.data(), number.data() + number.size(), expected).ec, std::errc()) << number;
        ASSERT_EQ(std::bit_cast<uint32_t>(events[i].x), std::bit_cast<uint32_t>(expected)) << number;
    }
}

// Frame numbers and tap counts read as the general conversion reads them,
// long digit runs and the edges of their types included.
TEST(RecordedInput, WholeNumbersReadAsTheGeneralConversion)
{
    for (const char* frame : {"0", "007", "123456789", "1234567890", "4294967295", "00000000000042"})
    {
        SCOPED_TRACE(frame);
        uint32_t expected = 0;
        const std::string text(frame);
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc());
        const auto events = ParseGood("touch " + text + " 0 began 1 1\n");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].frame, expected);
    }
    for (const char* taps : {"-0", "2147483647", "0000000000003"})
    {
        SCOPED_TRACE(taps);
        int32_t expected = 0;
        const std::string text(taps);
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), expected).ec, std::errc());
        const auto events = ParseGood("touch 0 0 began 1 1 " + text);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].taps, expected);
    }
    struct Case
    {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"touch 4294967296 0 began 1 1", "FRAME: '4294967296' is out of range (a frame number from 0 to 4294967295)"},
        {"touch -0 0 began 1 1", "FRAME: '-0' is not a frame number (0 or more)"},
        {"touch 1x 0 began 1 1", "FRAME: '1x' is not a frame number (0 or more)"},
        {"touch 1 0 began 1 1 2147483648",
         "TAPS: '2147483648' is out of range (a whole number from -2147483648 to 2147483647)"},
        {"touch 1 0 began 1 1 99999999999",
         "TAPS: '99999999999' is out of range (a whole number from -2147483648 to 2147483647)"},
        {"accel 1 1e39 0 0", "X: '1e39' is out of range (a number of at most 3.4e38 either side of 0)"},
        {"touch 1 0 began 1 1 -", "TAPS: '-' is not a whole number"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Refusal(c.text).reason, c.reason);
    }
}

TEST(RecordedInput, ARefusedFieldIsShownWholeInReadableForm)
{
    // A NUL inside the field would end the printed line there; a huge field
    // would fill the log.
    EXPECT_EQ(Refusal(std::string("touch 1 0 be\0gan 1 1", 21)).reason,
              "PHASE: 'be\\x00gan' is not began, moved, stationary, ended or canceled");
    EXPECT_EQ(Refusal("touch 1 0 began 1 1 3\x01\x7f").reason, "TAPS: '3\\x01\\x7f' is not a whole number");
    const std::string huge(1 << 20, 'z');
    const std::string reason = Refusal("touch 1 0 " + huge + " 1 1").reason;
    EXPECT_EQ(reason, "PHASE: '" + std::string(40, 'z') +
                          "' (cut, 1048576 bytes) is not began, moved, stationary, ended or canceled");
    EXPECT_EQ(Refusal("network 1 wifi " + huge).reason,
              "unexpected '" + std::string(40, 'z') + "' (cut, 1048576 bytes) at the end of the line");
}

TEST(RecordedInput, ACommentMayFollowTheLastFieldWithoutASpace)
{
    const auto events = ParseGood("accel 1 0.5 1 2#tilt\ntouch 2 0 began 1 1 3#tap\nnetwork 3 wifi#home\r\n");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].z, 2.0f);
    EXPECT_EQ(events[1].taps, 3);
    EXPECT_EQ(events[2].network, 1);
}

// A last line without a newline reads as any other: its key text outlives
// the parse, its comment and spaces end it, and it keeps its number (the bad
// lines above end without one too).
TEST(RecordedInput, TheLastLineNeedsNoNewline)
{
    EXPECT_EQ(ParseGood("key 1 done\nkey 2 text  last words ").back().text, "last words");
    EXPECT_EQ(ParseGood("touch 1 0 began 1 1\ntouch 2 0 ended 3 4 # up").back().y, 4.0f);
    EXPECT_EQ(ParseGood("accel 1 0 0 0\n\n   ").size(), 1u);
    EXPECT_EQ(ParseGood("\n\naccel 7 1 2 3\r").back().line, 3);
}

// Key text lives with its event: copies and moves of the events keep it,
// and events without text read as empty.
TEST(RecordedInput, KeyTextTravelsWithCopiesOfItsEvent)
{
    std::vector<RecordedInputEvent> copy;
    {
        const auto events = ParseGood("key 1 text first words\nkey 2 done\nkey 3 text second\n");
        copy = events;
    }
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[0].text, "first words");
    EXPECT_STREQ(copy[1].text.c_str(), "");
    EXPECT_EQ(copy[2].text, "second");
    RecordedInputEvent assigned;
    assigned = copy[2];
    copy[2] = copy[1];
    EXPECT_EQ(assigned.text, "second");
    EXPECT_EQ(copy[2].text, "");
    std::vector<RecordedInputEvent> moved = std::move(copy);
    EXPECT_EQ(moved[0].text, "first words");
}

TEST(RecordedInput, ABadLineLeavesOnlyTheEventsBeforeIt)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_FALSE(ParseRecordedInput("touch 1 0 began 1 1\naccel 2 0 0 0\ntouch 3 0 moved 1 y\n", events, error));
    EXPECT_EQ(error.line, 3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, RecordedInputKind::Accel);
}

TEST(RecordedInput, NetworkLinesNameTheReachability)
{
    const auto events = ParseGood("network 0 none\nnetwork 3 cellular\nnetwork 3 wifi # back home");
    ASSERT_EQ(events.size(), 3u);
    const int32_t expected[] = {0, 2, 1};
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(events[i].kind, RecordedInputKind::Network);
        EXPECT_EQ(events[i].network, expected[i]);
    }
    EXPECT_EQ(events[1].frame, 3u);
}

TEST(RecordedInput, AFingerBeginsAgainOnceItsEndWasSeen)
{
    EXPECT_EQ(ParseGood("touch 1 0 began 1 1\ntouch 2 0 ended 1 1\ntouch 3 0 began 1 1").size(), 3u);
    EXPECT_EQ(ParseGood("touch 1 0 began 1 1\ntouch 1 0 ended 1 1\ntouch 3 0 began 1 1").size(), 3u);
}

TEST(RecordedInput, FilesThatCannotBeReadAreNamedWithoutALine)
{
    TempFolder folder;
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    const std::string missing = folder / "missing.txt";
    EXPECT_FALSE(ReadRecordedInputFile(missing, events, error));
    EXPECT_EQ(DescribeRecordedInputError(missing, error), missing + ": cannot read the file");
    EXPECT_FALSE(ReadRecordedInputFile(folder.Path(), events, error));

    const std::string good = folder / "good.txt";
    std::ofstream(good) << "touch 0 1 began 4 4\n";
    ASSERT_TRUE(ReadRecordedInputFile(good, events, error));
    EXPECT_EQ(events.size(), 1u);

    const std::string bad = folder / "bad.txt";
    std::ofstream(bad) << "\nrotate 0 9\n";
    EXPECT_FALSE(ReadRecordedInputFile(bad, events, error));
    EXPECT_EQ(DescribeRecordedInputError(bad, error), bad + ":2: O: orientation 9 is not 1 to 5");

    const std::string empty = folder / "empty.txt";
    std::ofstream{empty};
    EXPECT_TRUE(ReadRecordedInputFile(empty, events, error));
    EXPECT_TRUE(events.empty());
}

TEST(RecordedInput, DisplayLinesConnectAScreenOfASizeAndDisconnectIt)
{
    const auto events = ParseGood("display 2 connect 800 600\ndisplay 9 disconnect");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, RecordedInputKind::DisplayConnect);
    EXPECT_EQ(events[0].width, 800);
    EXPECT_EQ(events[0].height, 600);
    EXPECT_EQ(events[1].kind, RecordedInputKind::DisplayDisconnect);
    EXPECT_EQ(events[1].frame, 9u);
}

namespace
{
// Every field of two events, the numbers to the bit.
void ExpectSameEvent(const RecordedInputEvent& a, const RecordedInputEvent& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.taps, b.taps);
    EXPECT_EQ(a.finger, b.finger);
    EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z));
}
} // namespace

// Touch and accel lines starting at their first character are read straight
// through; the same lines after a space take the field reader. Both read the
// same events, whatever the numbers, phases, separators and endings.
TEST(RecordedInput, PlainTouchAndAccelLinesReadAsTheFieldReaderReadsThem)
{
    const char* const texts[] = {
        "touch 0 0 began 12.5 40.25 1\ntouch 1 0 moved -0 -0.0 # drag\ntouch 2 0 ended 1. .5 7#up\n",
        "touch 3 1023 began 16777216 -16777216 2147483647\ntouch 3 1023 stationary 1 1\ntouch 4 1023 canceled 0 0\n",
        "touch 5 2 began 0.000001 9999999.9 0\ntouch 5 2 moved\t1.6777217 \t 123456789 \r\ntouch 6 2 ended 1e3 -.75\n",
        "accel 0 0.01 -0.98 0.05  # tilt\naccel 1 1 2 3\naccel 4294967295 -1677721.5 0.1000000000000000055511151231257827 7\n",
        "accel 9 -0 0.0000000001 007.50\naccel 123456789 1234567 12345678 0.123456\naccel 1234567890 1 1 1\r\n",
        "touch 7 9 began 1 2 3\naccel 7 1 2 3#\ntouch 7 9 moved 4 5\t# two\ntouch 8 9 ended 6 7 0000000000003\n",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        std::string shifted;
        for (std::string_view rest = text; !rest.empty();)
        {
            const size_t end = rest.find('\n') + 1;
            shifted += " " + std::string(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        const auto plain = ParseGood(text);
        const auto fields = ParseGood(shifted);
        ASSERT_EQ(plain.size(), fields.size());
        for (size_t i = 0; i < plain.size(); ++i)
            ExpectSameEvent(plain[i], fields[i]);
    }
}

// Lines the straight reader starts on and cannot finish are read by the
// field reader, which refuses them as before.
TEST(RecordedInput, PlainLinesOutOfShapeAreRefusedAsTheFieldReaderRefusesThem)
{
    struct Case
    {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"touchy 1 0 began 1 1", "unknown kind 'touchy' (touch, accel, rotate, key, network or display)"},
        {"accel", "FRAME: missing"},
        {"touch#1 0 began 1 1", "FRAME: missing"},
        {"touch 1 1024 began 1 1", "FINGER: 1024 is not 0 to 1023"},
        {"touch 1 -1 began 1 1", "FINGER: -1 is not 0 to 1023"},
        {"touch 1 0 begun 1 1", "PHASE: 'begun' is not began, moved, stationary, ended or canceled"},
        {"touch 1 0 began# 1 1", "X: missing"},
        {"touch 1 0 beganx 1 1", "PHASE: 'beganx' is not began, moved, stationary, ended or canceled"},
        {"touch 1 0 began 1 1 2 3", "unexpected '3' at the end of the line"},
        {"touch 1 0 began 1 1 -1", "TAPS: a tap count below 0"},
        {"touch 1 0 began 1 1 1.5", "TAPS: '1.5' is not a whole number"},
        {"touch 1 0 began 1-1 1", "X: '1-1' is not a number"},
        {"accel 1 1 2 3 4", "unexpected '4' at the end of the line"},
        {"accel 1 1 2 3e", "Z: '3e' is not a number"},
        {"accel 1 1 2", "Z: missing"},
        {"accel 2 1 2 3\naccel 1 1 2 3", "FRAME: 1 comes after frame 2"},
        {"touch 1 0 began 1 1\ntouch 2 0 began 1 1", "PHASE: began, but finger 0 is already down"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Refusal(c.text).reason, c.reason);
    }
}

// The last lines, those ending within a line shape's window of the text's
// end, are read from a padded copy: every place of that cut reads the same
// events.
TEST(RecordedInput, LinesNearTheEndOfTheTextReadAsAnyOther)
{
    for (int spaces = 0; spaces <= 50; ++spaces)
        for (const char* ending : {"\n", "#\n", "\r\n"})
            for (const bool lastEnds : {false, true})
            {
                const std::string end = std::string(size_t(spaces), ' ') + ending;
                const std::string text = "accel 1 1 2 3\ntouch 2 0 began 4 5" + end + "key 3 done" + end + "accel 4 6 7 8" +
                                         (lastEnds ? end : std::string(size_t(spaces), ' '));
                SCOPED_TRACE(text);
                const auto events = ParseGood(text);
                ASSERT_EQ(events.size(), 4u);
                EXPECT_EQ(events[1].y, 5.0f);
                EXPECT_EQ(events[2].kind, RecordedInputKind::KeyDone);
                EXPECT_EQ(events[3].z, 8.0f);
                EXPECT_EQ(events[3].line, 4);
            }
}

// A comment of any length ends at its own newline: the search looks within
// one word first and past it for longer ones, on lines read in place and on
// the last lines, read from the padded copy.
TEST(RecordedInput, CommentsOfEveryLengthEndAtTheirNewline)
{
    for (size_t length = 0; length <= 20; ++length)
        for (const char* first : {"accel 1 1 2 3", "touch 1 0 began 4 5", ""})
        {
            const std::string comment = "#" + std::string(length, 'c');
            const std::string text = std::string(first) + comment + "\naccel 2 6 7 8 " + comment + "\naccel 3 9 9 9\n" +
                                     "accel 3 5 5 5 " + comment + "\naccel 4 1 1 1" + comment;
            SCOPED_TRACE(text);
            const auto events = ParseGood(text);
            const size_t perFirst = *first != '\0' ? 1 : 0;
            ASSERT_EQ(events.size(), 4 + perFirst);
            EXPECT_EQ(events[perFirst].frame, 2u);
            EXPECT_EQ(events[perFirst].line, 2);
            EXPECT_EQ(events[perFirst + 1].line, 3);
            EXPECT_EQ(events[perFirst + 2].x, 5.0f);
            EXPECT_EQ(events[perFirst + 2].line, 4);
            EXPECT_EQ(events.back().frame, 4u);
            EXPECT_EQ(events.back().line, 5);
        }
}

// Touch and accel lines made of random fields, mostly plain and some out of
// shape, read straight through and (after a space) by the field reader: both
// accept the same lines with the same events and refuse the others for the
// same reason.
TEST(RecordedInput, RandomPlainLinesReadAsTheFieldReaderReadsThem)
{
    using Pool = std::vector<const char*>;
    const Pool frames = {"0", "7", "123", "99999999", "123456789", "4294967295", "4294967296", "-0", "x", "1."};
    const Pool fingers = {"0", "0", "0", "1023", "1024", "-0", "00", "1.5"};
    const Pool phases = {"moved", "moved", "stationary", "ended", "canceled", "began", "begun", "movedx"};
    const Pool numbers = {"12.5", "-0.98", "0.01", "-0", ".5", "1.", "16777216", "16777217", "0.000001", "1e3",
                          "1.2.3", "-", ".", "nan", "123456789", "9999999.9", "-.75", "40.25"};
    const Pool taps = {"1", "3", "0", "-2", "2147483647", "2147483648", "1.5"};
    const Pool separators = {" ", " ", " ", " ", " ", " ", "  ", "\t", " \r"};
    const Pool endings = {"", "", "", " ", "  # c", "#c", "\r", " extra"};
    uint64_t state = 0x2545f4914f6cdd1du;
    auto pick = [&state](const Pool& pool) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return std::string(pool[size_t(state >> 33) % pool.size()]);
    };
    int accepted = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const bool touch = i % 2 == 0;
        std::vector<std::string> fields = {pick(frames)};
        if (touch)
        {
            fields.insert(fields.end(), {pick(fingers), pick(phases), pick(numbers), pick(numbers)});
            if (i % 3 == 0)
                fields.push_back(pick(taps));
        }
        else
            fields.insert(fields.end(), {pick(numbers), pick(numbers), pick(numbers)});
        if (i % 7 == 0)
            fields.pop_back();
        std::string line = touch ? "touch" : "accel";
        for (const std::string& field : fields)
            line += pick(separators) + field;
        line += pick(endings);
        // The finger begins first, so that moves and ends pass its check.
        const std::string before = "touch 0 " + fields[0].substr(0, 1) + " began 1 1\n";
        SCOPED_TRACE(line);
        std::vector<RecordedInputEvent> plain, general;
        RecordedInputError plainError, generalError;
        const bool plainRead = ParseRecordedInput(before + line, plain, plainError);
        const bool generalRead = ParseRecordedInput(before + " " + line, general, generalError);
        ASSERT_EQ(plainRead, generalRead);
        accepted += plainRead;
        EXPECT_EQ(plainError.line, generalError.line);
        EXPECT_EQ(plainError.reason, generalError.reason);
        ASSERT_EQ(plain.size(), general.size());
        for (size_t e = 0; e < plain.size(); ++e)
            ExpectSameEvent(plain[e], general[e]);
    }
    // Enough of both kinds for the comparison to mean something.
    EXPECT_GT(accepted, 1000);
    EXPECT_LT(accepted, 18000);
}

namespace
{
// Whether the text reads as its lines after a space do (where the field
// reader takes every line): the same events, or the same refusal.
bool ReadsAsTheFieldReader(std::string_view text)
{
    std::string shifted;
    for (std::string_view rest = text; !rest.empty();)
    {
        const size_t end = std::min(rest.find('\n'), rest.size() - 1) + 1;
        shifted += " " + std::string(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    std::vector<RecordedInputEvent> events, general;
    RecordedInputError error, generalError;
    const bool read = ParseRecordedInput(text, events, error);
    EXPECT_EQ(read, ParseRecordedInput(shifted, general, generalError));
    EXPECT_EQ(error.line, generalError.line);
    EXPECT_EQ(error.reason, generalError.reason);
    EXPECT_EQ(events.size(), general.size());
    for (size_t e = 0; e < events.size() && e < general.size(); ++e)
        ExpectSameEvent(events[e], general[e]);
    return read;
}
} // namespace

// Runs of touch and accel lines of one shape with other digits in it, some
// with a character changed: a line of a shape seen before is read through
// that shape, so each text must read as the same lines after a space (the
// field reader) do, events and errors alike. The numbers reach both sides
// of one word (four and eight characters joined), the shapes both sides of
// the window, and fingers past 1023 by their digits alone.
TEST(RecordedInput, LinesOfAShapeSeenBeforeReadAsTheFieldReaderReadsThem)
{
    using Pool = std::vector<const char*>;
    const Pool frames = {"0", "7", "123", "15000", "99999999", "123456789", "007"};
    const Pool fingers = {"0", "3", "12", "1023", "5000", "00"};
    const Pool phases = {"moved", "moved", "began", "ended", "stationary"};
    const Pool numbers = {"12.5",    "-0.98",   "0.01",     "-0",      ".5",     "1.",        "123",     "1234",
                          "123.5",   "1.25",    "-1.5",     "1234567", "1234.567", "-.1234567", "12345678",
                          "16777217", "0.000001", "9999999.", "-9999999", "40.25"};
    const Pool taps = {"", "", "1", "3", "12345", "99999999"};
    const Pool separators = {" ", " ", " ", "  ", "\t", " \r", "            "};
    const Pool endings = {"", "", " ", "  # tilt", "#c", "\r"};
    const char replacements[] = {'-', '.', 'e', ' ', 'x', '#', '0', '/', ':'};
    uint64_t state = 0x9e3779b97f4a7c15u;
    auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return size_t(state >> 33);
    };
    auto pick = [&next](const Pool& pool) { return std::string(pool[next() % pool.size()]); };
    int read = 0;
    for (int text = 0; text < 3000; ++text)
    {
        const bool touch = text % 2 == 0;
        std::string shape = touch ? "touch" : "accel";
        std::vector<std::string> fields = {pick(frames)};
        if (touch)
            fields.insert(fields.end(), {pick(fingers), pick(phases), pick(numbers), pick(numbers), pick(taps)});
        else
            fields.insert(fields.end(), {pick(numbers), pick(numbers), pick(numbers)});
        for (const std::string& field : fields)
            if (!field.empty())
                shape += pick(separators) + field;
        shape += pick(endings);
        // The finger goes down first; each later line keeps the frame and
        // takes other digits elsewhere, and one in four a changed character.
        std::string lines = touch ? "touch " + fields[0] + " " + fields[1] + " began 1 1\n" : "";
        const size_t frameEnd = shape.find(fields[0]) + fields[0].size();
        for (int i = 0; i < 6; ++i)
        {
            std::string line = shape;
            for (size_t c = frameEnd; c < line.size(); ++c)
                if (unsigned(line[c] - '0') < 10 && next() % 2 == 0)
                    line[c] = char('0' + next() % 10);
            if (next() % 4 == 0)
                line[next() % line.size()] = replacements[next() % sizeof replacements];
            lines += line + "\n";
        }
        SCOPED_TRACE(lines);
        read += ReadsAsTheFieldReader(lines);
    }
    EXPECT_GT(read, 300);
}

// The last line of each text has the shape of the line before it but for
// what is listed: it must read, or be refused, as on its own. (Frames of one
// digit give no shape: the word a number is joined from ends with it.)
TEST(RecordedInput, ALineOfAKnownShapeReadsAsOnItsOwn)
{
    struct Case
    {
        const char* text;
        const char* reason;  // empty: read
        float last;          // the last event's y, when read
    };
    const Case cases[] = {
        {"touch 11 1000 began 1 1\ntouch 12 1000 moved 1 1\ntouch 13 1024 moved 1 1\n", "FINGER: 1024 is not 0 to 1023", 0},
        {"touch 11 1023 began 1 1\ntouch 12 1023 moved 1 1\ntouch 13 1023 moved 1 7\n", "", 7},
        {"accel 11 1 1234.567 1\naccel 12 1 9999.999 1\n", "", 9999.999f},
        {"accel 11 1 -.1234567 1\naccel 12 1 -.9999999 1\n", "", -0.9999999f},
        {"accel 11 1 123.5 1\naccel 12 1 000.0 1\n", "", 0.0f},
        {"accel 11 1 -12.5 1\naccel 12 1 -00.0 1\n", "", -0.0f},
        {"accel 11 1 1.25 1\naccel 12 1 1.2e 1\n", "Y: '1.2e' is not a number", 0},
        {"accel 11 1 1.25 1\naccel 12 1 1e25 1\n", "", 1e25f},
        {"accel 11 1 12.5 1\naccel 12 1 1-2.5 1\n", "Y: '1-2.5' is not a number", 0},
        {"accel 11 1 1 1\naccel 10 1 1 1\n", "FRAME: 10 comes after frame 11", 0},
        {"accel 12345678 1 1 1\naccel 99999999 1 7 1\n", "", 7},
        {"accel 11 1 1 1 #\naccel 12 1 5 1 \n", "", 5},
        {"accel 11 1 1 1 \naccel 12 1 5 1 x\n", "unexpected 'x' at the end of the line", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<RecordedInputEvent> events;
        RecordedInputError error;
        const bool read = ParseRecordedInput(c.text, events, error);
        EXPECT_EQ(error.reason, c.reason);
        if (read)
        {
            EXPECT_EQ(std::bit_cast<uint32_t>(events.back().y), std::bit_cast<uint32_t>(c.last));
        }
    }
    // Lines ending just inside the window and just past it.
    for (size_t spaces = 31; spaces <= 35; ++spaces)
    {
        const std::string pad(spaces, ' ');
        const std::string text = "accel 11 1 1 1" + pad + "\naccel 12 1 5 1" + pad + "\naccel 13 1 6.5 1" + pad + "#\n";
        SCOPED_TRACE(text);
        const auto events = ParseGood(text);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[1].y, 5.0f);
        EXPECT_EQ(events[2].y, 6.5f);
    }
}

// A file whose lines keep changing shape, then keep one: shapes go unused
// and are taken less often, then again; every line reads as the field
// reader reads it.
TEST(RecordedInput, LinesChangingShapeAndThenKeepingOneReadAsTheFieldReaderReadsThem)
{
    std::string text = "touch 10 5 began 1 1\n";
    for (int frame = 10; frame < 110; ++frame)
    {
        const std::string f = std::to_string(frame);
        const std::string x = frame < 60 ? std::string(size_t(frame % 7 + 1), '3') + ".5" : "12.25";
        text += "touch " + f + " 5 moved " + x + " -" + std::to_string(frame % 10) + "\n";
        text += "accel " + f + " 0." + std::string(size_t(frame < 60 ? frame % 6 + 1 : 2), '7') + " 1 -1\n";
    }
    SCOPED_TRACE(text);
    EXPECT_TRUE(ReadsAsTheFieldReader(text));
    const auto events = ParseGood(text);
    ASSERT_EQ(events.size(), 201u);
    EXPECT_EQ(events.back().x, 0.77f);
    EXPECT_EQ(events[events.size() - 2].x, 12.25f);
}
