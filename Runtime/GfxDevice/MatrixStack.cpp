/*
 * Depth stays between 1 and kMaxDepth: a push when full or a pop at depth 1 logs an error and
 * leaves the stack unchanged.
 */
#include "Runtime/GfxDevice/MatrixStack.h"

#include "Runtime/Base/Log.h"

void MatrixStack::Reset()
{
    m_Depth = 1;
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    if (m_Depth >= kMaxDepth)
    {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Matrices[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ErrorString("Matrix stack empty");
        return;
    }
    --m_Depth;
}
