#include "Runtime/Graphics/Screen/MatrixStack.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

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

MatrixStack& GetMatrixStack(int kind)
{
    static MatrixStack stacks[3];
    return stacks[kind];
}

void GLPushMatrix()
{
    GfxDevice& device = *GetGfxDevice();
    GetMatrixStack(kViewMatrixStack).Push(device.GetViewMatrix());
    GetMatrixStack(kWorldMatrixStack).Push(device.GetWorldMatrix());
    GetMatrixStack(kProjectionMatrixStack).Push(device.GetProjectionMatrix());
}

void GLPopMatrix()
{
    GetMatrixStack(kWorldMatrixStack).Pop();
    GetMatrixStack(kViewMatrixStack).Pop();
    GetMatrixStack(kProjectionMatrixStack).Pop();
    GfxDevice& device = *GetGfxDevice();
    device.SetViewMatrix(GetMatrixStack(kViewMatrixStack).GetMatrix());
    device.SetWorldMatrix(GetMatrixStack(kWorldMatrixStack).GetMatrix());
    device.SetProjectionMatrix(GetMatrixStack(kProjectionMatrixStack).GetMatrix());
}
