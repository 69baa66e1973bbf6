/*
 * Holds two floats that compare exactly and pass through a transfer visitor as x, then y, an order
 * that fixes the serialized layout.
 */
#pragma once
// Two-component single-precision vector.
#include "Runtime/Core/Math/VectorNodeFlag.h"

struct Vector2f
{
    float x = 0, y = 0;
    bool operator==(const Vector2f&) const = default;

    static const char* GetTypeString() { return "Vector2f"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};
