#pragma once
// Test support: serialized bytes spelled out field by field, and clips made
// and written through the engine's own transfer.
#include "Runtime/Animation/AnimationClip.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace animation_testing
{
using Bytes = std::vector<std::uint8_t>;

// Little-endian words, floats, bytes and padded strings, in writing order.
class ByteSpeller
{
public:
    ByteSpeller& Int(std::int32_t value);
    ByteSpeller& Float(float value);
    ByteSpeller& Floats(std::initializer_list<float> values);
    ByteSpeller& Byte(std::uint8_t value);
    ByteSpeller& Align();
    // The length, the characters, padding to 4.
    ByteSpeller& String(const std::string& text);
    ByteSpeller& Append(const Bytes& more);
    const Bytes& Get() const { return m_Bytes; }

private:
    Bytes m_Bytes;
};

// The default muscle constant as the stream holds it.
Bytes DefaultMuscleConstantBytes();

// "same", or the first differing offset with both bytes, for readable failures.
std::string DescribeDifference(const Bytes& actual, const Bytes& expected);

AnimationClip* NewClip(const char* name = "clip");
Bytes WriteClip(AnimationClip& clip);
void ReadClip(AnimationClip& clip, const Bytes& bytes);
} // namespace animation_testing
