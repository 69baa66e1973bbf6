#pragma once
// A fixed-depth stack of 4 x 4 matrices: at most 15 saved above the
// current one. Each device keeps one for its world, view and projection
// matrices, which the script calls save and restore.
#include "Runtime/Core/Math/Matrix4x4.h"

class MatrixStack
{
public:
    static constexpr int kMaxDepth = 16;

    MatrixStack() { Reset(); }
    void Reset();
    // Logs "Matrix stack full depth reached" when full.
    void Push(const Matrix4x4f& matrix);
    // Logs "Matrix stack empty" when nothing is saved.
    void Pop();
    const Matrix4x4f& GetMatrix() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int m_Depth = 1;
};

enum MatrixStackKind
{
    kWorldMatrixStack = 0,
    kViewMatrixStack = 1,
    kProjectionMatrixStack = 2,
    kMatrixStackKindCount = 3,
};
