/*
 * Holds four edge distances and gives them a serialized type name and field list, sixteen bytes in
 * all.
 */
#pragma once
// Four signed edge distances; serialized in member order, no alignment.
#include "Runtime/MonoSerialize/ValueTransfer.h"

#include <cstdint>

struct RectOffset
{
    std::int32_t m_Left = 0;
    std::int32_t m_Right = 0;
    std::int32_t m_Top = 0;
    std::int32_t m_Bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

template<> inline const char* ValueTypeName<RectOffset>() { return "RectOffset"; }

template<class V> void TransferValueFields(V& transfer, RectOffset& offset)
{
    // Left and right precede top and bottom; swapping calls would assign stored distances to the
    // wrong edges.
    transfer.Transfer(offset.m_Left, "m_Left");
    transfer.Transfer(offset.m_Right, "m_Right");
    transfer.Transfer(offset.m_Top, "m_Top");
    transfer.Transfer(offset.m_Bottom, "m_Bottom");
}
