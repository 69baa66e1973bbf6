/*
 * Four floats, zero by default, that a transfer visitor receives in the fixed order x, y, z, w
 * once the node has been marked.
 */
#pragma once
// Four-component single-precision vector.
#include "Runtime/Core/Math/VectorNodeFlag.h"

struct Vector4f
{
    float x = 0, y = 0, z = 0, w = 0;
    // Compares as floats do: 0 equals -0, and a vector holding NaN differs even from itself.
    bool operator==(const Vector4f&) const = default;

    static const char* GetTypeString() { return "Vector4f"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
