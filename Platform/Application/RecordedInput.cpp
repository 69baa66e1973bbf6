#include "Platform/Application/RecordedInput.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
constexpr int kMaxRecordedFinger = 1023;
constexpr int32_t kMaxRecordedScreenSide = 8192;
constexpr std::array<std::string_view, 3> kNetworkNames = {"none", "wifi", "cellular"};
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into fields; the reader takes them one at a time and keeps
// the rest of the line for key text.
class FieldReader
{
public:
    explicit FieldReader(std::string_view line) : m_Rest(line) {}

    bool Next(std::string_view& field)
    {
        SkipSpace();
        if (m_Rest.empty())
            return false;
        size_t end = 0;
        while (end < m_Rest.size() && !IsSpace(m_Rest[end]))
            ++end;
        field = m_Rest.substr(0, end);
        m_Rest.remove_prefix(end);
        return true;
    }
    std::string_view Rest()
    {
        SkipSpace();
        std::string_view rest = m_Rest;
        while (!rest.empty() && IsSpace(rest.back()))
            rest.remove_suffix(1);
        return rest;
    }
    bool AtEnd() { return Rest().empty(); }

private:
    void SkipSpace()
    {
        while (!m_Rest.empty() && IsSpace(m_Rest.front()))
            m_Rest.remove_prefix(1);
    }
    std::string_view m_Rest;
};

// A plain decimal ("-12.25") with at most 24 bits of digits and 10 after
// the point, as a float: both the digits and the power of ten are exact in
// a float, so one division rounds as the general conversion does. False for
// any other text, which the general conversion then takes.
bool ParsePlainDecimal(std::string_view field, float& value)
{
    size_t at = 0;
    const bool negative = !field.empty() && field[0] == '-';
    at += negative;
    uint32_t digits = 0;
    int fractionDigits = 0, digitCount = 0;
    bool point = false;
    for (; at < field.size(); ++at)
    {
        const char c = field[at];
        if (c == '.' && !point)
        {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        digits = digits * 10 + uint32_t(c - '0');
        if (digits > (1u << 24))
            return false;
        fractionDigits += point;
        ++digitCount;
    }
    if (digitCount == 0 || fractionDigits > 10)
        return false;
    static constexpr float kPowersOfTen[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const float magnitude = float(digits) / kPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

template<class Number> bool ParseNumber(std::string_view field, Number& value)
{
    if constexpr (std::is_same_v<Number, float>)
        if (ParsePlainDecimal(field, value))
            return true;
    const char* end = field.data() + field.size();
    auto [at, status] = std::from_chars(field.data(), end, value);
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value))
            return false;
    return status == std::errc() && at == end;
}

class LineParser
{
public:
    LineParser(std::string_view line, RecordedInputError& error) : m_Fields(line), m_Error(error) {}

    // False (error filled) when the line is bad.
    bool Parse(std::string_view kind, RecordedInputEvent& event)
    {
        if (!Int("FRAME", event.frame))
            return false;
        if (kind == "touch")
            return ParseTouch(event);
        if (kind == "accel")
        {
            event.kind = RecordedInputKind::Accel;
            return Float("X", event.x) && Float("Y", event.y) && Float("Z", event.z) && End();
        }
        if (kind == "rotate")
        {
            event.kind = RecordedInputKind::Rotate;
            if (!Int("O", event.orientation))
                return false;
            if (event.orientation < 1 || event.orientation > 5)
                return Fail("O: orientation " + std::to_string(event.orientation) + " is not 1 to 5");
            return End();
        }
        if (kind == "network")
            return ParseNetwork(event);
        if (kind == "display")
            return ParseDisplay(event);
        return ParseKey(event);
    }

private:
    bool ParseTouch(RecordedInputEvent& event)
    {
        event.kind = RecordedInputKind::Touch;
        if (!Int("FINGER", event.finger))
            return false;
        if (event.finger < 0 || event.finger > kMaxRecordedFinger)
            return Fail("FINGER: " + std::to_string(event.finger) + " is not 0 to " + std::to_string(kMaxRecordedFinger));
        std::string_view phase;
        if (!Field("PHASE", phase))
            return false;
        event.phase = -1;
        for (size_t i = 0; i < kPhaseNames.size(); ++i)
            if (phase == kPhaseNames[i])
                event.phase = static_cast<int32_t>(i);
        if (event.phase < 0)
            return Fail("PHASE: '" + std::string(phase) + "' is not began, moved, stationary, ended or canceled");
        if (!Float("X", event.x) || !Float("Y", event.y))
            return false;
        if (!m_Fields.AtEnd())
        {
            if (!Int("TAPS", event.taps))
                return false;
            if (event.taps < 0)
                return Fail("TAPS: a tap count below 0");
        }
        return End();
    }

    bool ParseDisplay(RecordedInputEvent& event)
    {
        std::string_view change;
        if (!Field("CHANGE", change))
            return false;
        if (change == "disconnect")
        {
            event.kind = RecordedInputKind::DisplayDisconnect;
            return End();
        }
        if (change != "connect")
            return Fail("CHANGE: '" + std::string(change) + "' is not connect or disconnect");
        event.kind = RecordedInputKind::DisplayConnect;
        if (!Int("W", event.width) || !Int("H", event.height))
            return false;
        if (event.width < 1 || event.height < 1 || event.width > kMaxRecordedScreenSide || event.height > kMaxRecordedScreenSide)
            return Fail("W H: a screen of " + std::to_string(event.width) + " x " + std::to_string(event.height) +
                        " is not 1 to " + std::to_string(kMaxRecordedScreenSide) + " pixels a side");
        return End();
    }

    bool ParseNetwork(RecordedInputEvent& event)
    {
        event.kind = RecordedInputKind::Network;
        std::string_view status;
        if (!Field("STATUS", status))
            return false;
        auto found = std::find(kNetworkNames.begin(), kNetworkNames.end(), status);
        if (found == kNetworkNames.end())
            return Fail("STATUS: '" + std::string(status) + "' is not none, wifi or cellular");
        event.network = int32_t(found - kNetworkNames.begin());
        return End();
    }

    bool ParseKey(RecordedInputEvent& event)
    {
        std::string_view action;
        if (!Field("action", action))
            return false;
        if (action == "text")
        {
            event.kind = RecordedInputKind::KeyText;
            event.text = std::string(m_Fields.Rest());
            return true;
        }
        if (action == "done" || action == "cancel")
        {
            event.kind = action == "done" ? RecordedInputKind::KeyDone : RecordedInputKind::KeyCancel;
            return End();
        }
        return Fail("action: '" + std::string(action) + "' is not text, done or cancel");
    }

    bool Field(const char* name, std::string_view& field)
    {
        if (m_Fields.Next(field))
            return true;
        return Fail(std::string(name) + ": missing");
    }
    template<class Number> bool Number_(const char* name, Number& value, const char* what)
    {
        std::string_view field;
        if (!Field(name, field))
            return false;
        if (ParseNumber(field, value))
            return true;
        return Fail(std::string(name) + ": '" + std::string(field) + "' is not " + what);
    }
    bool Int(const char* name, int32_t& value) { return Number_(name, value, "a whole number"); }
    bool Int(const char* name, uint32_t& value) { return Number_(name, value, "a frame number (0 or more)"); }
    bool Float(const char* name, float& value) { return Number_(name, value, "a number"); }
    bool End()
    {
        if (m_Fields.AtEnd())
            return true;
        return Fail("unexpected '" + std::string(m_Fields.Rest()) + "' at the end of the line");
    }
    bool Fail(std::string reason)
    {
        m_Error.reason = std::move(reason);
        return false;
    }

    FieldReader m_Fields;
    RecordedInputError& m_Error;
};

// Whether each finger is down, to refuse moves before "began", and from
// which frame a lifted finger may begin again: after scripts have seen its
// end, which an end in the frame of its began delays by one frame.
class FingerCheck
{
public:
    bool Accept(const RecordedInputEvent& event, std::string& reason)
    {
        State& state = m_Fingers[event.finger];
        // Named only for a refusal: the reasons are built off the common path.
        auto finger = [&] { return "finger " + std::to_string(event.finger); };
        if (event.phase == 0)
        {
            if (state.down)
            {
                reason = "PHASE: began, but " + finger() + " is already down";
                return false;
            }
            if (event.frame < state.freeFrame)
            {
                reason = "PHASE: began in frame " + std::to_string(event.frame) + ", but " + finger() +
                         " is lifted only in frame " + std::to_string(state.freeFrame - 1);
                return false;
            }
            state.down = true;
            state.beganFrame = event.frame;
            return true;
        }
        if (!state.down)
        {
            reason = "PHASE: " + std::string(kPhaseNames[event.phase]) + " before began for " + finger();
            return false;
        }
        if (event.phase >= 3)
        {
            state.down = false;
            state.freeFrame = event.frame + (event.frame == state.beganFrame ? 2 : 1);
        }
        return true;
    }

private:
    struct State
    {
        bool down = false;
        uint32_t beganFrame = 0;
        uint32_t freeFrame = 0;
    };
    std::array<State, kMaxRecordedFinger + 1> m_Fingers{};
};
} // namespace

bool ParseRecordedInput(std::string_view text, std::vector<RecordedInputEvent>& events, RecordedInputError& error)
{
    events.clear();
    FingerCheck fingers;
    uint32_t lastFrame = 0;
    int lineNumber = 0;
    while (!text.empty())
    {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));

        FieldReader fields(line);
        std::string_view kind;
        if (!fields.Next(kind))
            continue;
        error.line = lineNumber;
        if (kind != "touch" && kind != "accel" && kind != "rotate" && kind != "key" && kind != "network" &&
            kind != "display")
        {
            error.reason = "unknown kind '" + std::string(kind) + "' (touch, accel, rotate, key, network or display)";
            return false;
        }
        RecordedInputEvent event;
        event.line = lineNumber;
        LineParser parser(fields.Rest(), error);
        if (!parser.Parse(kind, event))
            return false;
        if (event.frame < lastFrame)
        {
            error.reason = "FRAME: " + std::to_string(event.frame) + " comes after frame " + std::to_string(lastFrame);
            return false;
        }
        if (event.kind == RecordedInputKind::Touch && !fingers.Accept(event, error.reason))
            return false;
        lastFrame = event.frame;
        events.push_back(std::move(event));
    }
    error = {};
    return true;
}

bool ReadRecordedInputFile(const std::string& path, std::vector<RecordedInputEvent>& events, RecordedInputError& error)
{
    std::error_code status;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, status))
        file.open(path, std::ios::binary);
    std::ostringstream text;
    if (!file.is_open() || (file.peek() != std::ifstream::traits_type::eof() && !(text << file.rdbuf())))
    {
        error.line = 0;
        error.reason = "cannot read the file";
        return false;
    }
    return ParseRecordedInput(text.str(), events, error);
}

std::string DescribeRecordedInputError(const std::string& path, const RecordedInputError& error)
{
    if (error.line == 0)
        return path + ": " + error.reason;
    return path + ":" + std::to_string(error.line) + ": " + error.reason;
}
