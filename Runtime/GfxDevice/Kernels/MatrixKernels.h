#pragma once
// 4x4 matrix kernels over column-major float[16] (translation in 12-14).
// Leaf routines: no allocation, no state.
#include <cstddef>

void CopyMatrix4x4_NEON(const float* source, float* destination);
void TransposeMatrix4x4_NEON(const float* source, float* destination);
// out = a x b: column c of out is a applied to column c of b. out must not
// overlap a or b.
void MultiplyMatrices4x4_NEON(const float* a, const float* b, float* out);
// out[i] = a[i] x b[i], each array `count` matrices long.
void MultiplyMatrixArray4x4_NEON(const float* a, const float* b, float* out, size_t count);
// out[i] = base x (a[i] x b[i]); out may be a (each result is written after
// its inputs are read). Skin matrices: a the bones, b the bind poses.
void MultiplyMatrixArrayWithBase4x4_NEON(const float* base, const float* a, const float* b, float* out, size_t count);
