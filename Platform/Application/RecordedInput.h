#pragma once
// A recorded input file: the touches, accelerometer samples, rotations and
// keyboard actions that drive a player without a device, one per line,
// each stamped with the frame it reaches the view in:
//
//   touch FRAME FINGER PHASE X Y [TAPS]   PHASE began|moved|stationary|ended|canceled,
//                                         X Y in view points from the top left
//   accel FRAME X Y Z
//   rotate FRAME O                        O 1..5, the device turns (5 face up)
//   key FRAME text TEXT | key FRAME done | key FRAME cancel
//   network FRAME none|wifi|cellular      the device's internet reachability changes
//   display FRAME connect W H             a second screen of W x H pixels is connected
//   display FRAME disconnect              the second screen goes
//
// "#" starts a comment; blank lines are skipped. Frames never go backwards,
// and a finger's first event after it is lifted is "began".
#include "Platform/Application/RecordedKeyText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class RecordedInputKind : uint8_t
{
    Touch,
    Accel,
    Rotate,
    KeyText,
    KeyDone,
    KeyCancel,
    Network,
    DisplayConnect,
    DisplayDisconnect,
};

constexpr int kMaxRecordedFinger = 1023;

// Small fields and the key text out of line keep an event to 48 bytes: a
// file of a million lines is mostly events.
struct RecordedInputEvent
{
    RecordedInputKind kind = RecordedInputKind::Touch;
    int8_t phase = 0;        // the touch phase numbers: Began 0 ... Canceled 4
    int8_t orientation = 0;  // 1..5
    int8_t network = 0;      // a NetworkStatus: 0 none, 1 wifi, 2 cellular
    uint32_t frame = 0;
    int32_t line = 0;
    int32_t taps = 1;
    int16_t finger = 0;               // 0..1023
    int16_t width = 0, height = 0;    // a connected screen's pixels, 1..8192
    float x = 0, y = 0, z = 0;
    RecordedKeyText text;             // key text
};

struct RecordedInputError
{
    int line = 0;  // 0: the file itself could not be read
    std::string reason;
};

// The events in file order (which is frame order); false with the first bad
// line and why.
bool ParseRecordedInput(std::string_view text, std::vector<RecordedInputEvent>& events, RecordedInputError& error);
bool ReadRecordedInputFile(const std::string& path, std::vector<RecordedInputEvent>& events, RecordedInputError& error);

// "FILE:LINE: reason", or "FILE: reason" for an unreadable file.
std::string DescribeRecordedInputError(const std::string& path, const RecordedInputError& error);
