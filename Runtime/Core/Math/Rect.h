/*
 * Holds four floats and passes them to a transfer in the fixed order x, y, width, height.
 */
#pragma once
// Rectangle by corner and size; serialized as version 2.
struct Rectf
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rectf&) const = default;

    static const char* GetTypeString() { return "Rectf"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Decided at compile time: other transfers get just the four fields.
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};
