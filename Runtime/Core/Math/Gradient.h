#pragma once
// The engine's colour gradient: up to eight colour keys and eight alpha keys
// along a time of 0..65535. Colour key i and alpha key i share the slot
// m_Keys[i] (r, g, b for the colour key, a for the alpha key) but have their
// own times and counts. Stored as 68 bytes whatever the counts.
//
// Reading repairs the counts: 0 or 1 becomes a constant gradient of key 0;
// a stored count above 8 would index past the eight slots, so it is clamped
// to 8.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cstdint>

struct GradientNEW
{
    static constexpr int kMaxKeys = 8;

    // Two colour and two alpha keys, opaque white at times 0 and 65535.
    GradientNEW();
    bool operator==(const GradientNEW&) const = default;

    ColorRGBA32 m_Keys[kMaxKeys];
    std::uint16_t m_ColorTimes[kMaxKeys] = {};
    std::uint16_t m_AlphaTimes[kMaxKeys] = {};
    std::uint8_t m_NumColorKeys = 2;
    std::uint8_t m_NumAlphaKeys = 2;

    static const char* GetTypeString() { return "GradientNEW"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The colour at a time of 0..65535 by integer interpolation between the
    // neighbouring keys; white with fewer than two colour keys, alpha from
    // the alpha keys when there are two or more.
    ColorRGBA32 Evaluate(std::uint32_t time16) const;

    // Makes read counts usable (see above).
    void RepairAfterRead();
};

// Per channel from + floor((to - from) * fraction / 256), modulo 256;
// fraction 0..256.
ColorRGBA32 BlendColors32(const ColorRGBA32& from, const ColorRGBA32& to, int fraction);

template<class TransferFunction> void GradientNEW::Transfer(TransferFunction& transfer)
{
    static const char* const kKeys[kMaxKeys] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimes[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                      "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimes[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                      "atime4", "atime5", "atime6", "atime7"};
    constexpr TransferMetaFlags kFieldFlags = 0x1;
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeys[i], kFieldFlags);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimes[i], kFieldFlags);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimes[i], kFieldFlags);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys", kFieldFlags);
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys", kFieldFlags);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        RepairAfterRead();
}
