/*
 * Spells out the expected serialized form of a clip by hand and compares it with what the engine
 * writes. ByteSpeller appends to one growing buffer and returns itself, so calls chain in stream
 * order; the multi-byte values go through Int, which fixes the byte order. WriteClip and ReadClip
 * convert between plain byte vectors and the engine's own arrays.
 */
#include "Runtime/Animation/Testing/ClipBytes.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <cstring>

namespace animation_testing
{
// Lowest byte first, whatever the host's byte order: 258 becomes 2, 1, 0, 0. The shift works on
// the unsigned value, so negative numbers give their two's complement bytes.
ByteSpeller& ByteSpeller::Int(std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_Bytes.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
    return *this;
}

// The bits are copied, not converted: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
ByteSpeller& ByteSpeller::Float(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    return Int(bits);
}

ByteSpeller& ByteSpeller::Floats(std::initializer_list<float> values)
{
    for (float value : values)
        Float(value);
    return *this;
}

ByteSpeller& ByteSpeller::Byte(std::uint8_t value)
{
    m_Bytes.push_back(value);
    return *this;
}

// Pads to a multiple of 4 counted from the start of this buffer, so bytes spelled apart and
// appended later keep the padding of their own buffer.
ByteSpeller& ByteSpeller::Align()
{
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
    return *this;
}

// "abc" takes 8 bytes: the length 3 in four, three characters and one zero. The length leaves out
// the padding, and "clip" needs none.
ByteSpeller& ByteSpeller::String(const std::string& text)
{
    Int(std::int32_t(text.size()));
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    return Align();
}

ByteSpeller& ByteSpeller::Append(const Bytes& more)
{
    m_Bytes.insert(m_Bytes.end(), more.begin(), more.end());
    return *this;
}

namespace
{
void IdentityXform(ByteSpeller& out) { out.Floats({0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}); }

void DefaultHandPose(ByteSpeller& out)
{
    IdentityXform(out);
    out.Int(20);
    for (int i = 0; i < 20; ++i)
        out.Float(0);
    out.Floats({0, 0, 0, 0});
}
} // namespace

// Every field is written in stream order, 1688 bytes in all. Fixed arrays carry their capacity as
// a count even at default values, such as the 4 ahead of the goals, so a change of capacity
// changes both the count and the loop after it.
Bytes DefaultMuscleConstantBytes()
{
    ByteSpeller out;
    // The delta pose: root, look-at position and weight, four goals, hands, muscles.
    IdentityXform(out);
    out.Floats({0, 0, 0, 0, 0, 0, 0, 0});
    out.Int(4);
    for (int goal = 0; goal < 4; ++goal)
    {
        IdentityXform(out);
        out.Floats({0, 0});
    }
    DefaultHandPose(out);
    DefaultHandPose(out);
    out.Int(52);
    for (int i = 0; i < 52; ++i)
        out.Float(0);
    // Start, left foot, right foot, motion start and stop; average speed.
    for (int i = 0; i < 5; ++i)
        IdentityXform(out);
    out.Floats({0, 0, 0, 0});
    // An empty clip: streamed (data, curve count), dense (frames, curves,
    // rate, begin, samples), constants, an empty binding.
    out.Int(0).Int(0);
    out.Int(0).Int(0).Float(0).Float(0).Int(0);
    out.Int(0);
    out.Int(0);
    out.Floats({0, 1, 0, 0, 0, 0});
    // These entries default to -1, not to zero like most of the constant.
    out.Int(134);
    for (int i = 0; i < 134; ++i)
        out.Int(-1);
    out.Int(0);
    for (std::uint8_t flag : {0, 0, 0, 0, 0, 0, 0, 1, 0, 0})
        out.Byte(flag);
    // Ten single bytes need two bytes of padding here.
    out.Align();
    return out.Get();
}

// Compares the common length first, so a differing byte is reported before a differing size. {1,
// 2, 3} against {1, 5} gives "offset 1: 2 instead of 5 (sizes 3 and 2)"; {1, 2} against {1, 2, 3}
// gives "sizes 2 and 3".
std::string DescribeDifference(const Bytes& actual, const Bytes& expected)
{
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i)
        if (actual[i] != expected[i])
            return "offset " + std::to_string(i) + ": " + std::to_string(actual[i]) + " instead of " +
                   std::to_string(expected[i]) + " (sizes " + std::to_string(actual.size()) + " and " +
                   std::to_string(expected.size()) + ")";
    if (actual.size() != expected.size())
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    return "same";
}

AnimationClip* NewClip(const char* name)
{
    auto* clip = static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    clip->SetName(name);
    return clip;
}

Bytes WriteClip(AnimationClip& clip)
{
    DynamicArray<std::uint8_t> data;
    WriteObjectToVector(clip, data);
    return Bytes(data.begin(), data.end());
}

void ReadClip(AnimationClip& clip, const Bytes& bytes)
{
    DynamicArray<std::uint8_t> data;
    data.assign(bytes.begin(), bytes.end());
    ReadObjectFromVector(clip, data);
}
} // namespace animation_testing
