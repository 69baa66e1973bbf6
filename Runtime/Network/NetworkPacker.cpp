/*
 * Moves values between variables and a bit stream, with the direction fixed at construction. In
 * plain mode a value goes straight to or from the stream. In delta mode SerializeDelta takes the
 * old value from the previous state, writes or reads a change bit, and appends the outcome to the
 * new state, which can serve as the previous state of the next pass. Each state has its own cursor
 * that only moves forward, so a changed order of fields would compare unrelated bytes.
 */
#include "Runtime/Network/NetworkPacker.h"

#include "Platform/NetworkKit/BitStream.h"

#include <cmath>
#include <cstring>

namespace
{
// The view ID's state entry: level prefix, id, type as native words.
struct PackedViewID
{
    // Three 32-bit words without padding, so the ID can be copied into and out of the state
    // buffers as 12 raw bytes.
    std::uint32_t words[3];
};

PackedViewID PackViewID(const NetworkViewID& id) { return PackedViewID{{id.levelPrefix, id.id, id.type}}; }
NetworkViewID UnpackViewID(const PackedViewID& packed) { return NetworkViewID{packed.words[0], packed.words[1], packed.words[2]}; }
} // namespace

// A null previous state gets size 0 whatever the caller passed, which keeps ReadPrevious from
// touching the pointer.
NetworkPacker::NetworkPacker(BitStream& stream, std::vector<std::uint8_t>* newState, const std::uint8_t* previous,
                             int previousSize, bool reading)
    : m_Stream(stream), m_Previous(previous), m_PreviousSize(previous != nullptr ? previousSize : 0), m_NewState(newState),
      m_Reading(reading)
{
}

// Yields zero where the previous state is absent or too short, and advances the cursor all the
// same. With 6 bytes of state, a second int needs 4 + 4 = 8 bytes and comes back as 0, while the
// cursor still moves to 8.
template<class T> T NetworkPacker::ReadPrevious()
{
    T value{};
    // Entries are packed without alignment (an int after a bool starts at byte 1), so they are
    // copied rather than read through a cast pointer.
    if (m_PreviousPosition >= 0 && m_PreviousPosition + int(sizeof(T)) <= m_PreviousSize)
        std::memcpy(&value, m_Previous + m_PreviousPosition, sizeof(T));
    m_PreviousPosition += int(sizeof(T));
    return value;
}

// Overwrites in place and grows the buffer only when the entry does not fit, so a reused buffer
// needs no new allocation.
template<class T> void NetworkPacker::AppendNewState(const T& value)
{
    const std::size_t end = std::size_t(m_NewStatePosition) + sizeof(T);
    if (m_NewState->size() < end)
        m_NewState->resize(end);
    std::memcpy(m_NewState->data() + m_NewStatePosition, &value, sizeof(T));
    m_NewStatePosition = int(end);
}

template<class T, class Changed, class WriteFull, class ReadFull>
void NetworkPacker::SerializeDelta(T& value, Changed changed, WriteFull writeFull, ReadFull readFull)
{
    // Read before the direction is looked at, since both directions must step over one entry.
    const T previous = ReadPrevious<T>();
    if (!m_Reading)
    {
        // Keeping the old baseline lets slow drift add up. With tolerance 0.5 and baseline 1.0, a
        // value of 1.3 is not sent; at 1.6 the difference from 1.0 is 0.6 and it is. Had 1.3 been
        // stored, the step to 1.6 would have gone unsent too.
        if (!changed(value, previous))
        {
            m_Stream.WriteBit(false);
            AppendNewState(previous); // the baseline stays until the change reaches the tolerance
            return;
        }
        m_Stream.WriteBit(true);
        writeFull(value);
        AppendNewState(value);
        m_Changed = true;
        return;
    }
    bool bit = false;
    T result = previous;
    if (!m_Stream.ReadBit(bit))
        m_NoErrors = false;
    else if (bit)
    {
        result = value; // a failed full read leaves the caller's value
        if (!readFull(result))
            m_NoErrors = false;
    }
    value = result;
    // After a read without errors this equals the entry the writer stored, so both sides share the
    // next baseline.
    AppendNewState(value);
}

void NetworkPacker::Serialize(bool& value)
{
    if (!IsDelta())
    {
        // The read stands left of the && so that it still runs after an earlier error; the other
        // way round, one failure would stop the later reads.
        if (m_Reading)
            m_NoErrors = m_Stream.Read(value) && m_NoErrors;
        else
        {
            m_Stream.Write(value);
            m_Changed = true;
        }
        return;
    }
    // A bool is sent each time without a change bit. Its previous value only feeds the writer's
    // change flag, but must be read in both directions to keep the cursor in step.
    const std::uint8_t previous = ReadPrevious<std::uint8_t>();
    if (m_Reading)
    {
        if (!m_Stream.Read(value))
            m_NoErrors = false;
    }
    else
    {
        m_Stream.Write(value);
        if (std::uint8_t(value) != previous)
            m_Changed = true;
    }
    AppendNewState(std::uint8_t(value));
}

void NetworkPacker::Serialize(char& value)
{
    auto differs = [](char a, char b) { return a != b; };
    auto writeFull = [&](char v) { m_Stream.Write(v); };
    auto readFull = [&](char& v) { return m_Stream.Read(v); };
    if (IsDelta())
        return SerializeDelta(value, differs, writeFull, readFull);
    if (m_Reading)
        m_NoErrors = readFull(value) && m_NoErrors;
    else
        writeFull(value), m_Changed = true;
}

void NetworkPacker::Serialize(int& value)
{
    auto differs = [](int a, int b) { return a != b; };
    auto writeFull = [&](int v) { m_Stream.Write(std::int32_t(v)); };
    // Reads into a temporary, so a failed read leaves the caller's int alone.
    auto readFull = [&](int& v) {
        std::int32_t read = 0;
        if (!m_Stream.Read(read))
            return false;
        v = read;
        return true;
    };
    if (IsDelta())
        return SerializeDelta(value, differs, writeFull, readFull);
    if (m_Reading)
        m_NoErrors = readFull(value) && m_NoErrors;
    else
        writeFull(value), m_Changed = true;
}

// The negated comparison makes NaN count as changed, and with a tolerance of 0 even equal values
// are sent, since 0 < 0 is false.
void NetworkPacker::Serialize(float& value, float tolerance)
{
    // Unchanged only when strictly closer than the tolerance.
    auto differs = [tolerance](float a, float b) { return !(std::fabs(a - b) < tolerance); };
    auto writeFull = [&](float v) { m_Stream.Write(v); };
    auto readFull = [&](float& v) { return m_Stream.Read(v); };
    if (IsDelta())
        return SerializeDelta(value, differs, writeFull, readFull);
    if (m_Reading)
        m_NoErrors = readFull(value) && m_NoErrors;
    else
        writeFull(value), m_Changed = true;
}

// Each component is coded alone: in delta mode, when only y changed, x and z cost one bit each.
void NetworkPacker::Serialize(Vector3f& value, float tolerance)
{
    Serialize(value.x, tolerance);
    Serialize(value.y, tolerance);
    Serialize(value.z, tolerance);
}

void NetworkPacker::Serialize(Quaternionf& value, float tolerance)
{
    Serialize(value.x, tolerance);
    Serialize(value.y, tolerance);
    Serialize(value.z, tolerance);
    Serialize(value.w, tolerance);
}

void NetworkPacker::WriteViewID(const NetworkViewID& value)
{
    // An ID beyond the compact forms goes out as no view, so the rest of
    // the stream stays readable.
    if (!NetworkViewID::Write(value, m_Stream))
    {
        NetworkViewID::Write(NetworkViewID(), m_Stream);
        m_NoErrors = false;
    }
}

// In delta mode the state holds three raw words while the stream carries the compact form, so the
// two sizes differ.
void NetworkPacker::Serialize(NetworkViewID& value)
{
    if (!IsDelta())
    {
        if (m_Reading)
            m_NoErrors = NetworkViewID::Read(value, m_Stream) && m_NoErrors;
        else
        {
            WriteViewID(value);
            m_Changed = true;
        }
        return;
    }
    PackedViewID packed = PackViewID(value);
    auto differs = [](const PackedViewID& a, const PackedViewID& b) { return UnpackViewID(a) != UnpackViewID(b); };
    auto writeFull = [&](const PackedViewID& v) { WriteViewID(UnpackViewID(v)); };
    auto readFull = [&](PackedViewID& v) {
        NetworkViewID read;
        const bool ok = NetworkViewID::Read(read, m_Stream);
        v = PackViewID(read); // an unreadable ID becomes all zero
        return ok;
    };
    SerializeDelta(packed, differs, writeFull, readFull);
    value = UnpackViewID(packed);
}

// Neither the length nor a state entry is written, so both sides must bring the same length. An
// empty or null block does nothing and leaves the change flag as it was.
void NetworkPacker::Serialize(char* data, int& length)
{
    if (length <= 0 || data == nullptr)
        return;
    if (m_Reading)
        m_NoErrors = m_Stream.ReadBytes(data, std::size_t(length)) && m_NoErrors;
    else
    {
        m_Stream.WriteBytes(data, std::size_t(length));
        m_Changed = true;
    }
}
