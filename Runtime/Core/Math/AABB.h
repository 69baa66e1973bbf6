#pragma once
// Axis-aligned box by centre and half extents.
#include "Runtime/Core/Math/Vector3.h"

struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;
    bool operator==(const AABB&) const = default;

    static const char* GetTypeString() { return "AABB"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};
