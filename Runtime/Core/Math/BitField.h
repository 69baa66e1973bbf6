/*
 * Wraps one 32-bit word as a serializable type that compares by value; each transfer declares
 * version 2 before passing the word.
 */
#pragma once
// A 32-bit mask (layer masks).
#include <cstdint>
#include "Runtime/Core/Serialize/TransferFlags.h"

struct BitField
{
    std::uint32_t m_Bits = 0;
    bool operator==(const BitField&) const = default;

    static const char* GetTypeString() { return "BitField"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", kHideInEditorMetaFlag | kBitMaskMetaFlag);
    }
};
