#pragma once
// A colour gradient of up to eight colour keys and eight alpha keys; key
// times are fractions of 65535. Alpha lives in the keys' alpha channel.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/MonoSerialize/ValueTransfer.h"

#include <cstdint>

struct GradientNEW
{
    // Two keys, opaque white at times 0 and 65535.
    GradientNEW();
    bool operator==(const GradientNEW&) const = default;

    ColorRGBA32 m_Keys[8];
    std::uint16_t m_ColorTimes[8] = {};
    std::uint16_t m_AlphaTimes[8] = {};
    std::uint8_t m_NumColorKeys = 2;
    std::uint8_t m_NumAlphaKeys = 2;
};

inline GradientNEW::GradientNEW()
{
    m_Keys[0] = m_Keys[1] = ColorRGBA32{255, 255, 255, 255};
    m_ColorTimes[1] = m_AlphaTimes[1] = 65535;
}

template<> inline const char* ValueTypeName<GradientNEW>() { return "GradientNEW"; }

template<class V> void TransferValueFields(V& transfer, GradientNEW& gradient)
{
    static const char* const kKeys[8] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimes[8] = {"ctime0", "ctime1", "ctime2", "ctime3", "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimes[8] = {"atime0", "atime1", "atime2", "atime3", "atime4", "atime5", "atime6", "atime7"};
    for (int i = 0; i < 8; ++i)
        TransferValueNode(transfer, gradient.m_Keys[i], kKeys[i]);
    for (int i = 0; i < 8; ++i)
        transfer.Transfer(gradient.m_ColorTimes[i], kColorTimes[i]);
    for (int i = 0; i < 8; ++i)
        transfer.Transfer(gradient.m_AlphaTimes[i], kAlphaTimes[i]);
    transfer.Transfer(gradient.m_NumColorKeys, "m_NumColorKeys");
    transfer.Transfer(gradient.m_NumAlphaKeys, "m_NumAlphaKeys");
    transfer.Align();
}
