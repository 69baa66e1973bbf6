#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/RecordedLineShape.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace
{
constexpr int32_t kMaxRecordedScreenSide = 8192;
constexpr std::array<std::string_view, 3> kNetworkNames = {"none", "wifi", "cellular"};
constexpr std::array<std::string_view, 5> kPhaseNames = {"began", "moved", "stationary", "ended", "canceled"};

// What a character is to the field reader. A line ends at its newline or
// at a "#"; spaces, tabs and carriage returns separate fields.
enum class CharClass : uint8_t
{
    Plain,
    Space,
    LineEnd,
};

constexpr std::array<CharClass, 256> MakeCharClasses()
{
    std::array<CharClass, 256> classes{};
    classes[uint8_t(' ')] = classes[uint8_t('\t')] = classes[uint8_t('\r')] = CharClass::Space;
    classes[uint8_t('\n')] = classes[uint8_t('#')] = CharClass::LineEnd;
    return classes;
}
constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

CharClass ClassOf(char c) { return kCharClasses[uint8_t(c)]; }

// digits / 10^fractionDigits rounded to the nearest float, for digits up to
// 2^24 and up to 9 fraction digits, without a division: the product with
// the double reciprocal is within 2^-52 of the quotient, and rounds to the
// same float (for up to 7 fraction digits because such a quotient lies
// farther than that from any point halfway between floats; for 8 and 9 as
// checked over every digits value).
float DecimalToFloat(uint32_t digits, int fractionDigits)
{
    static constexpr double kReciprocals[10] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
    return float(double(digits) * kReciprocals[fractionDigits]);
}

// Reads the field at `at` in the same pass as its characters when it is a
// plain number: digits, a leading "-" unless unsigned, and for a float one
// point, ended by a space or the line's end. Answers the character after
// it with the value, or null for any other field (exponents, long digit
// runs, bad text), which the general conversion reads. Digits up to 2^24
// are exact in a float, so their correctly rounded quotient by the power of
// ten is what the general conversion reads.
template<class Number> [[gnu::always_inline]] inline const char* ReadPlainNumber(const char* at, Number& value)
{
    bool negative = false;
    if constexpr (!std::is_unsigned_v<Number>)
    {
        negative = *at == '-';
        at += negative;
    }
    uint32_t digits = 0;
    const char* const first = at;
    for (; unsigned(*at - '0') < 10; ++at)
        digits = digits * 10 + uint32_t(*at - '0');
    int digitCount = int(at - first), fractionDigits = 0;
    if constexpr (std::is_floating_point_v<Number>)
        if (*at == '.')
        {
            const char* const point = at;
            for (++at; unsigned(*at - '0') < 10; ++at)
                digits = digits * 10 + uint32_t(*at - '0');
            fractionDigits = int(at - point) - 1;
            digitCount += fractionDigits;
        }
    // Nine digits cannot wrap the word.
    if (digitCount == 0 || digitCount > 9 || ClassOf(*at) == CharClass::Plain)
        return nullptr;
    if constexpr (std::is_floating_point_v<Number>)
    {
        if (digits > (1u << 24))
            return nullptr;
        const float magnitude = DecimalToFloat(digits, fractionDigits);
        value = negative ? -magnitude : magnitude;
    }
    else
        value = negative ? -Number(digits) : Number(digits);
    return at;
}

// Splits one line into fields in a single pass over its characters, from
// its start to its newline or comment; the reader takes them one at a time
// and keeps the rest of the line for key text. Every line it reads ends in a
// newline, so the newline stops each scan without a bounds test.
class FieldReader
{
public:
    explicit FieldReader(const char* at) : m_At(at) {}

    bool Next(std::string_view& field)
    {
        SkipSpace();
        const char* at = m_At;
        while (ClassOf(*at) == CharClass::Plain)
            ++at;
        field = std::string_view(m_At, size_t(at - m_At));
        const bool found = at != m_At;
        m_At = at;
        return found;
    }
    // The rest of the line without its leading and trailing spaces.
    std::string_view Rest()
    {
        SkipSpace();
        const char* end = m_At;
        while (ClassOf(*end) != CharClass::LineEnd)
            ++end;
        while (end != m_At && ClassOf(end[-1]) == CharClass::Space)
            --end;
        return std::string_view(m_At, size_t(end - m_At));
    }
    bool AtEnd()
    {
        SkipSpace();
        return ClassOf(*m_At) == CharClass::LineEnd;
    }
    // Reads the next field in the same pass as its characters when it is a
    // plain number (see ReadPlainNumber); false leaves the field to Next and
    // the general conversion.
    template<class Number> bool NextPlainNumber(Number& value)
    {
        SkipSpace();
        const char* end = ReadPlainNumber(m_At, value);
        if (end == nullptr)
            return false;
        m_At = end;
        return true;
    }
    // Where the reader stopped: at most at the line's end.
    const char* Position() const { return m_At; }

private:
    void SkipSpace()
    {
        const char* at = m_At;
        while (ClassOf(*at) == CharClass::Space)
            ++at;
        m_At = at;
    }
    const char* m_At;
};


enum class LineKind : uint8_t
{
    Touch,
    Accel,
    Rotate,
    Key,
    Network,
    Display,
    Unknown,
};

// Whether a field is the name: the length and first character pick at most
// one candidate, whose bytes are then compared in place.
bool IsName(std::string_view field, std::string_view name)
{
    if (field.size() != name.size() || field.empty() || field[0] != name[0])
        return false;
    for (size_t i = 1; i < name.size(); ++i)
        if (field[i] != name[i])
            return false;
    return true;
}

// The index of the field among the names, or -1.
template<size_t Count> int IndexOfName(std::string_view field, const std::array<std::string_view, Count>& names)
{
    for (size_t i = 0; i < Count; ++i)
        if (IsName(field, names[i]))
            return int(i);
    return -1;
}

LineKind KindOf(std::string_view kind)
{
    static constexpr std::array<std::string_view, 6> kKindNames = {"touch", "accel", "rotate", "key", "network", "display"};
    const int index = IndexOfName(kind, kKindNames);
    return index < 0 ? LineKind::Unknown : LineKind(index);
}

// The general conversion, for the fields the reader's plain path leaves.
enum class NumberRead
{
    kRead,
    kNotANumber,
    kOutOfRange,
};

template<class Number> NumberRead ParseNumber(std::string_view field, Number& value)
{
    const char* end = field.data() + field.size();
    auto [at, status] = std::from_chars(field.data(), end, value);
    if (at != end || (status != std::errc() && status != std::errc::result_out_of_range))
        return NumberRead::kNotANumber;
    if constexpr (std::is_floating_point_v<Number>)
        if (status == std::errc() && !std::isfinite(value))
            return NumberRead::kNotANumber; // "inf" and "nan" are words, not numbers
    return status == std::errc() ? NumberRead::kRead : NumberRead::kOutOfRange;
}

template<class Number> std::string RangeOf()
{
    if constexpr (std::is_floating_point_v<Number>)
        return "a number of at most 3.4e38 either side of 0";
    else if constexpr (std::is_unsigned_v<Number>)
        return "a frame number from 0 to " + std::to_string(std::numeric_limits<Number>::max());
    else
        return "a whole number from " + std::to_string(std::numeric_limits<Number>::min()) + " to " +
               std::to_string(std::numeric_limits<Number>::max());
}

// A field as an error line shows it: quoted, control bytes (a NUL would end
// the line early) written as \xHH, and a long one cut, with its length.
std::string Quoted(std::string_view field)
{
    constexpr std::size_t kShown = 40;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < field.size() && i < kShown; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c >= 0x20 && c != 0x7F)
            out += char(c);
        else
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    }
    out += "'";
    if (field.size() > kShown)
        out += " (cut, " + std::to_string(field.size()) + " bytes)";
    return out;
}

class LineParser
{
public:
    LineParser(FieldReader& fields, RecordedInputError& error) : m_Fields(fields), m_Error(error) {}

    // False (error filled) when the line is bad.
    bool Parse(LineKind kind, RecordedInputEvent& event)
    {
        if (!Int("FRAME", event.frame))
            return false;
        if (kind == LineKind::Touch)
            return ParseTouch(event);
        if (kind == LineKind::Accel)
        {
            event.kind = RecordedInputKind::Accel;
            return Float("X", event.x) && Float("Y", event.y) && Float("Z", event.z) && End();
        }
        if (kind == LineKind::Rotate)
        {
            event.kind = RecordedInputKind::Rotate;
            int32_t orientation = 0;
            if (!Int("O", orientation))
                return false;
            if (orientation < 1 || orientation > 5)
                return Fail("O: orientation " + std::to_string(orientation) + " is not 1 to 5");
            event.orientation = int8_t(orientation);
            return End();
        }
        if (kind == LineKind::Network)
            return ParseNetwork(event);
        if (kind == LineKind::Display)
            return ParseDisplay(event);
        return ParseKey(event);
    }

private:
    bool ParseTouch(RecordedInputEvent& event)
    {
        event.kind = RecordedInputKind::Touch;
        int32_t finger = 0;
        if (!Int("FINGER", finger))
            return false;
        if (finger < 0 || finger > kMaxRecordedFinger)
            return Fail("FINGER: " + std::to_string(finger) + " is not 0 to " + std::to_string(kMaxRecordedFinger));
        event.finger = int16_t(finger);
        std::string_view phaseName;
        if (!Field("PHASE", phaseName))
            return false;
        const int phase = IndexOfName(phaseName, kPhaseNames);
        if (phase < 0)
            return Fail("PHASE: " + Quoted(phaseName) + " is not began, moved, stationary, ended or canceled");
        event.phase = int8_t(phase);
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
            return Fail("CHANGE: " + Quoted(change) + " is not connect or disconnect");
        event.kind = RecordedInputKind::DisplayConnect;
        int32_t width = 0, height = 0;
        if (!Int("W", width) || !Int("H", height))
            return false;
        if (width < 1 || height < 1 || width > kMaxRecordedScreenSide || height > kMaxRecordedScreenSide)
            return Fail("W H: a screen of " + std::to_string(width) + " x " + std::to_string(height) + " is not 1 to " +
                        std::to_string(kMaxRecordedScreenSide) + " pixels a side");
        event.width = int16_t(width);
        event.height = int16_t(height);
        return End();
    }

    bool ParseNetwork(RecordedInputEvent& event)
    {
        event.kind = RecordedInputKind::Network;
        std::string_view status;
        if (!Field("STATUS", status))
            return false;
        const int network = IndexOfName(status, kNetworkNames);
        if (network < 0)
            return Fail("STATUS: " + Quoted(status) + " is not none, wifi or cellular");
        event.network = int8_t(network);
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
            event.text = RecordedKeyText(m_Fields.Rest());
            return true;
        }
        if (action == "done" || action == "cancel")
        {
            event.kind = action == "done" ? RecordedInputKind::KeyDone : RecordedInputKind::KeyCancel;
            return End();
        }
        return Fail("action: " + Quoted(action) + " is not text, done or cancel");
    }

    bool Field(const char* name, std::string_view& field)
    {
        if (m_Fields.Next(field))
            return true;
        return Fail(std::string(name) + ": missing");
    }
    template<class Number> bool Number_(const char* name, Number& value, const char* what)
    {
        return m_Fields.NextPlainNumber(value) || GeneralNumber(name, value, what);
    }
    // Off the common path, so that the plain one keeps a small frame.
    template<class Number> [[gnu::noinline]] bool GeneralNumber(const char* name, Number& value, const char* what)
    {
        std::string_view field;
        if (!Field(name, field))
            return false;
        switch (ParseNumber(field, value))
        {
            case NumberRead::kRead: return true;
            case NumberRead::kOutOfRange:
                return Fail(std::string(name) + ": " + Quoted(field) + " is out of range (" + RangeOf<Number>() + ")");
            case NumberRead::kNotANumber: break;
        }
        return Fail(std::string(name) + ": " + Quoted(field) + " is not " + what);
    }
    bool Int(const char* name, int32_t& value) { return Number_(name, value, "a whole number"); }
    bool Int(const char* name, uint32_t& value) { return Number_(name, value, "a frame number (0 or more)"); }
    bool Float(const char* name, float& value) { return Number_(name, value, "a number"); }
    bool End()
    {
        if (m_Fields.AtEnd())
            return true;
        return Fail("unexpected " + Quoted(m_Fields.Rest()) + " at the end of the line");
    }
    bool Fail(std::string reason)
    {
        m_Error.reason = std::move(reason);
        return false;
    }

    FieldReader& m_Fields;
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
        if (event.phase == 0)
        {
            if (state.down || event.frame < state.freeFrame)
                return Refuse(event, state, reason);
            state.down = true;
            state.beganFrame = event.frame;
            return true;
        }
        if (!state.down)
            return Refuse(event, state, reason);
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
    // Why Accept refuses the event, built off the common path.
    [[gnu::noinline]] static bool Refuse(const RecordedInputEvent& event, const State& state, std::string& reason)
    {
        const std::string finger = "finger " + std::to_string(event.finger);
        if (event.phase != 0)
            reason = "PHASE: " + std::string(kPhaseNames[event.phase]) + " before began for " + finger;
        else if (state.down)
            reason = "PHASE: began, but " + finger + " is already down";
        else
            reason = "PHASE: began in frame " + std::to_string(event.frame) + ", but " + finger +
                     " is lifted only in frame " + std::to_string(state.freeFrame - 1);
        return false;
    }

    std::array<State, kMaxRecordedFinger + 1> m_Fingers{};
};
// Eight characters as one little-endian word, the first in the low byte.
uint64_t LoadWord(const char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The first five characters of a name as the low bytes of a word.
constexpr uint64_t FiveCharacters(std::string_view name)
{
    uint64_t word = 0;
    for (size_t i = 0; i < 5; ++i)
        word |= uint64_t(uint8_t(name[i])) << (8 * i);
    return word;
}
constexpr uint64_t kFiveBytes = 0xffffffffffu;
constexpr uint64_t kTouchWord = FiveCharacters("touch"), kAccelWord = FiveCharacters("accel");
constexpr uint64_t kBeganWord = FiveCharacters("began"), kMovedWord = FiveCharacters("moved"), kEndedWord = FiveCharacters("ended");

// The shapes recorded files are mostly made of, read straight through from
// the line's first character with no field stored: touch lines with a phase
// of five letters and accel lines, every number plain (ReadPlainNumber),
// the finger in range. Any other line answers false; the general reader
// then reads it to the same event, or names its bad field.
class PlainLine
{
public:
    // Where the line was left (its newline or comment) when it is of the
    // plain shapes, the event filled; null for any other line. The cursor
    // is passed by value throughout, so it stays in a register: kept in
    // memory, every character read could alias it.
    static const char* Read(const char* at, RecordedInputEvent& event)
    {
        const uint64_t kind = LoadWord(at) & kFiveBytes;
        at += 5;
        if (kind == kTouchWord)
            return Touch(at, event);
        if (kind != kAccelWord)
            return nullptr;
        event.kind = RecordedInputKind::Accel;
        if (!(at = Number(at, event.frame)) || !(at = Number(at, event.x)) || !(at = Number(at, event.y)) ||
            !(at = Number(at, event.z)))
            return nullptr;
        return End(at);
    }

private:
    static const char* Touch(const char* at, RecordedInputEvent& event)
    {
        event.kind = RecordedInputKind::Touch;
        uint32_t finger = 0;
        if (!(at = Number(at, event.frame)) || !(at = Number(at, finger)) || finger > uint32_t(kMaxRecordedFinger) ||
            !(at = Separator(at)))
            return nullptr;
        event.finger = int16_t(finger);
        const uint64_t phase = LoadWord(at) & kFiveBytes;
        if (phase == kMovedWord)
            event.phase = 1;
        else if (phase == kBeganWord)
            event.phase = 0;
        else if (phase == kEndedWord)
            event.phase = 3;
        else
            return nullptr;
        at += 5;
        if (!(at = Number(at, event.x)) || !(at = Number(at, event.y)))
            return nullptr;
        at = SkipSpace(at);
        if (ClassOf(*at) == CharClass::LineEnd)
            return at;
        uint32_t taps = 0;
        if (!(at = ReadPlainNumber(at, taps)))
            return nullptr;
        event.taps = int32_t(taps);
        return End(at);
    }
    // A separator, then a plain number; the character after it, or null.
    template<class Value> [[gnu::always_inline]] static const char* Number(const char* at, Value& value)
    {
        at = Separator(at);
        return at ? ReadPlainNumber(at, value) : nullptr;
    }
    [[gnu::always_inline]] static const char* Separator(const char* at)
    {
        return ClassOf(*at) == CharClass::Space ? SkipSpace(at + 1) : nullptr;
    }
    static const char* End(const char* at)
    {
        at = SkipSpace(at);
        return ClassOf(*at) == CharClass::LineEnd ? at : nullptr;
    }
    [[gnu::always_inline]] static const char* SkipSpace(const char* at)
    {
        while (ClassOf(*at) == CharClass::Space)
            ++at;
        return at;
    }
};

// Why an event whose frame goes back is refused.
[[gnu::noinline]] bool RefuseFrame(uint32_t frame, uint32_t lastFrame, RecordedInputError& error)
{
    error.reason = "FRAME: " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame);
    return false;
}

// Whether an event may follow the ones before it: frames never go back, and
// fingers keep their order. False with the reason otherwise.
[[gnu::always_inline]] inline bool AcceptInOrder(const RecordedInputEvent& event, FingerCheck& fingers, uint32_t& lastFrame,
                                                 RecordedInputError& error)
{
    if (event.frame < lastFrame)
        return RefuseFrame(event.frame, lastFrame, error);
    if (event.kind == RecordedInputKind::Touch && !fingers.Accept(event, error.reason))
        return false;
    lastFrame = event.frame;
    return true;
}

// One line of an event after its kind; false (error filled) when it is bad.
bool ParseEventLine(FieldReader& fields, LineKind kind, int lineNumber, RecordedInputEvent& event, FingerCheck& fingers,
                    uint32_t& lastFrame, RecordedInputError& error)
{
    event.line = lineNumber;
    LineParser parser(fields, error);
    return parser.Parse(kind, event) && AcceptInOrder(event, fingers, lastFrame, error);
}

// The first newline at or after `at`, which lies before `end`: the usual
// short comment is searched in the eight bytes loadable from any place of a
// line, a longer one by memchr. The lowest zero byte of the word found is
// exact (only bytes above it can be flagged falsely).
const char* NewlineFrom(const char* at, const char* end)
{
    constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    const uint64_t x = LoadWord(at) ^ (kOnes * uint8_t('\n'));
    if (const uint64_t zeros = (x - kOnes) & ~x & kHighs; zeros != 0)
        return at + (std::countr_zero(zeros) >> 3);
    return static_cast<const char*>(std::memchr(at + 8, '\n', size_t(end - at - 8)));
}

// Reads the lines of [at, end), each ending in a newline with at least a
// line shape's window loadable after it, on from the state of the lines
// before them.
class LineLoop
{
public:
    LineLoop(std::vector<RecordedInputEvent>& events, RecordedInputError& error) : m_Events(events), m_Error(error) {}

    bool Read(const char* at, const char* end)
    {
        while (at != end)
        {
            ++m_LineNumber;
            const char* stop = at;
            if (!ReadPlainLine(stop))
            {
                FieldReader fields(at);
                if (!ReadLine(fields))
                    return false;
                stop = fields.Position();
            }
            // On past the newline: the reader stopped on it, or at a comment,
            // which is searched to its end.
            if (*stop != '\n')
                stop = NewlineFrom(stop, end);
            at = stop + 1;
        }
        return true;
    }

private:
    // A line of the plain shapes, read and accepted; false leaves no event
    // and the line to ReadLine (another shape, or one out of order).
    bool ReadPlainLine(const char*& at)
    {
        RecordedInputEvent& event = m_Events.emplace_back();
        RecordedLineShape& shape = m_Shapes[*at == 'a'];
        const char* stop = shape.Read(at, event);
        if (stop == nullptr && (stop = PlainLine::Read(at, event)) != nullptr)
            shape.Learn(at, stop, event);
        if (stop != nullptr)
        {
            event.line = m_LineNumber;
            if (AcceptInOrder(event, m_Fingers, m_LastFrame, m_Error))
            {
                at = stop;
                return true;
            }
        }
        m_Events.pop_back();
        return false;
    }

    bool ReadLine(FieldReader& fields)
    {
        std::string_view kindName;
        if (!fields.Next(kindName))
            return true; // blank or a comment
        m_Error.line = m_LineNumber;
        const LineKind kind = KindOf(kindName);
        if (kind == LineKind::Unknown)
        {
            m_Error.reason = "unknown kind " + Quoted(kindName) + " (touch, accel, rotate, key, network or display)";
            return false;
        }
        // Filled in place; a bad line leaves no event behind.
        if (!ParseEventLine(fields, kind, m_LineNumber, m_Events.emplace_back(), m_Fingers, m_LastFrame, m_Error))
        {
            m_Events.pop_back();
            return false;
        }
        return true;
    }

    std::vector<RecordedInputEvent>& m_Events;
    RecordedInputError& m_Error;
    FingerCheck m_Fingers;
    std::array<RecordedLineShape, 2> m_Shapes;  // the last touch and accel lines' shapes
    uint32_t m_LastFrame = 0;
    int m_LineNumber = 0;
};
} // namespace

bool ParseRecordedInput(std::string_view text, std::vector<RecordedInputEvent>& events, RecordedInputError& error)
{
    events.clear();
    // The lines whose newline has a line shape's window after it are read in
    // place, the rest from a copy that ends in a newline and a window more.
    constexpr size_t kPadding = RecordedLineShape::kWindow;
    const size_t lastInPlace = text.size() < kPadding ? std::string_view::npos : text.rfind('\n', text.size() - kPadding);
    const size_t inPlace = lastInPlace == std::string_view::npos ? 0 : lastInPlace + 1;
    LineLoop lines(events, error);
    if (!lines.Read(text.data(), text.data() + inPlace))
        return false;
    if (inPlace != text.size())
    {
        std::string rest(text.substr(inPlace));
        if (rest.back() != '\n')
            rest += '\n';
        const size_t lineBytes = rest.size();
        rest.append(kPadding, '\0');
        if (!lines.Read(rest.data(), rest.data() + lineBytes))
            return false;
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
