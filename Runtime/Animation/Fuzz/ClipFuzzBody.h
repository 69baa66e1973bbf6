#pragma once
// Fuzz body over animation clip bytes: the input is read as a clip's stored
// fields, then the clip answers its range and fires its events between
// times taken from the input's first words, at the receiver's behaviours.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/ClipBytes.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace animation_testing
{
inline float FuzzTimeAt(const std::uint8_t* data, std::size_t size, std::size_t word)
{
    std::uint32_t bits = 0;
    if (size >= 4 * (word + 1))
        std::memcpy(&bits, data + 4 * word, 4);
    return std::bit_cast<float>(bits);
}

inline void FuzzClipInput(const std::uint8_t* data, std::size_t size, Ruvov::Component* receiver)
{
    AnimationClip* clip = NewClip("fuzz");
    ReadClip(*clip, Bytes(data, data + size));
    clip->CheckConsistency();
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    clip->GetTimeRange();
    if (receiver != nullptr)
    {
        clip->FireEventsBetween(FuzzTimeAt(data, size, 0), FuzzTimeAt(data, size, 1), *receiver);
        clip->FireEventsBetween(FuzzTimeAt(data, size, 1), FuzzTimeAt(data, size, 0), *receiver);
    }
    DestroySingleObject(clip);
}
} // namespace animation_testing
