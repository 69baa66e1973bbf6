/*
 * Multiplies, copies and transposes column-major matrices, with the products going through one
 * inline helper that works a column at a time. The left matrix is loaded whole before any output
 * is written, while the right one is read column by column as the output is stored.
 */
#include "Runtime/GfxDevice/Kernels/MatrixKernels.h"

#include "Runtime/GfxDevice/Kernels/Float4.h"

namespace
{
// Column c of out = a applied to column c of b.
inline void Multiply(const Columns4& a, const float* b, float* out)
{
    for (int column = 0; column < 4; ++column)
    {
        const float* bc = b + column * 4;
        Store4(out + column * 4, a.c0 * bc[0] + a.c1 * bc[1] + a.c2 * bc[2] + a.c3 * bc[3]);
    }
}
} // namespace

void CopyMatrix4x4_NEON(const float* source, float* destination) { std::memcpy(destination, source, 16 * sizeof(float)); }

void TransposeMatrix4x4_NEON(const float* source, float* destination)
{
    // Collected apart from the destination, so a matrix can be transposed in place.
    float transposed[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed[column + row * 4] = source[row + column * 4];
    std::memcpy(destination, transposed, sizeof(transposed));
}

void MultiplyMatrices4x4_NEON(const float* a, const float* b, float* out) { Multiply(Columns4::Load(a), b, out); }

void MultiplyMatrixArray4x4_NEON(const float* a, const float* b, float* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Multiply(Columns4::Load(a + i * 16), b + i * 16, out + i * 16);
}

void MultiplyMatrixArrayWithBase4x4_NEON(const float* base, const float* a, const float* b, float* out, size_t count)
{
    // Loaded once, since base is the same for the whole array.
    const Columns4 baseColumns = Columns4::Load(base);
    for (size_t i = 0; i < count; ++i)
    {
        // The inner product is complete before out is touched, which is what lets out be a.
        float product[16];
        Multiply(Columns4::Load(a + i * 16), b + i * 16, product);
        Multiply(baseColumns, product, out + i * 16);
    }
}
