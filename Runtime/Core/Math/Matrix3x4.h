#pragma once
// A 3 x 4 matrix held column by column (row r, column c at r + 3c),
// serialized row by row as "e00" ... "e23".
struct Matrix3x4f
{
    float m_Data[12] = {};

    float Get(int row, int column) const { return m_Data[row + 3 * column]; }
    float& Get(int row, int column) { return m_Data[row + 3 * column]; }

    static const char* GetTypeString() { return "Matrix3x4f"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[12] = {"e00", "e01", "e02", "e03", "e10", "e11",
                                               "e12", "e13", "e20", "e21", "e22", "e23"};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }
};
