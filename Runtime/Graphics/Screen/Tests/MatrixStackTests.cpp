/*
 * Checks the matrix stack alone, then the push and pop calls on the recording device. Matrices are
 * told apart by a single number, so a failed comparison points to a wrong entry or a wrong stack.
 * The device is shared between tests, which is why those using it reset its stacks first.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Screen/MatrixStack.h"

RecordingGfxDevice& GetScreenTestDevice();

namespace
{
// Differs from a default matrix in element (0, 3) alone, so x identifies the matrix.
Matrix4x4f Translation(float x)
{
    Matrix4x4f m;
    m.Get(0, 3) = x;
    return m;
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // Walks the 16 elements with i % 4 as the first index and i / 4 as the second; i = 7 compares
    // element (3, 1).
    for (int i = 0; i < 16; ++i)
        if (a.Get(i % 4, i / 4) != b.Get(i % 4, i / 4))
            return false;
    return true;
}

void ResetMatrixStacks()
{
    for (int kind = 0; kind < 3; ++kind)
        GetScreenTestDevice().GetMatrixStack(kind).Reset();
}
} // namespace

TEST(MatrixStackTest, PushAndPopRestoreInOrder)
{
    MatrixStack stack;
    stack.Push(Translation(1));
    stack.Push(Translation(2));
    stack.Pop();
    EXPECT_TRUE(SameMatrix(Translation(2), stack.GetMatrix()));
    stack.Pop();
    EXPECT_TRUE(SameMatrix(Translation(1), stack.GetMatrix()));
    // An emptied stack still reports depth 1, since entry zero remains readable.
    EXPECT_EQ(1, stack.GetDepth());
}

TEST(MatrixStackTest, FullAndEmptyStacksLogAndStay)
{
    MatrixStack stack;
    LogCapture log;
    // Depth starts at 1, so 15 pushes bring it to the limit of 16 without a message; the next push
    // is dropped with one.
    for (int i = 0; i < 15; ++i)
        stack.Push(Translation(float(i)));
    EXPECT_TRUE(log.Empty());
    stack.Push(Translation(99));
    EXPECT_EQ(1u, log.CountContaining("Matrix stack full depth reached"));
    EXPECT_EQ(16, stack.GetDepth());
    // These 15 pops return the depth to 1, and the extra pop logs and leaves the matrix as it was.
    for (int i = 0; i < 15; ++i)
        stack.Pop();
    stack.Pop();
    EXPECT_EQ(1u, log.CountContaining("Matrix stack empty"));
    EXPECT_TRUE(SameMatrix(Translation(0), stack.GetMatrix())); // the first saved matrix
    stack.Reset();
    EXPECT_TRUE(SameMatrix(Matrix4x4f(), stack.GetMatrix()));
}

TEST(MatrixStackTest, GLPushAndPopRestoreTheDeviceMatrices)
{
    ResetMatrixStacks();
    RecordingGfxDevice& device = GetScreenTestDevice();
    device.SetViewMatrix(Translation(1));
    device.SetWorldMatrix(Translation(2));
    device.SetProjectionMatrix(Translation(3));
    GLPushMatrix();
    // Other values replace the saved ones, so the checks below pass only if the pop really
    // restores them.
    device.SetViewMatrix(Translation(7));
    device.SetWorldMatrix(Translation(8));
    device.SetProjectionMatrix(Translation(9));
    // Forgets the setter calls made so far, leaving those of GLPopMatrix to compare.
    device.log.Clear();
    GLPopMatrix();
    EXPECT_EQ((std::vector<std::string>{"SetViewMatrix", "SetWorldMatrix", "SetProjectionMatrix"}), device.log.calls);
    EXPECT_TRUE(SameMatrix(Translation(1), device.GetViewMatrix()));
    EXPECT_TRUE(SameMatrix(Translation(2), device.GetWorldMatrix()));
    EXPECT_TRUE(SameMatrix(Translation(3), device.GetProjectionMatrix()));
}

TEST(MatrixStackTest, GLPopWithNothingPushedLogsThreeTimesAndSetsEntryZero)
{
    ResetMatrixStacks();
    RecordingGfxDevice& device = GetScreenTestDevice();
    // A value unlike entry zero shows that the pop overwrites the matrix even with nothing saved.
    device.SetWorldMatrix(Translation(5));
    LogCapture log;
    GLPopMatrix();
    EXPECT_EQ(3u, log.CountContaining("Matrix stack empty"));
    EXPECT_TRUE(SameMatrix(Matrix4x4f(), device.GetWorldMatrix()));
}

TEST(MatrixStackTest, EachDeviceKeepsItsOwnStacks)
{
    ResetMatrixStacks();
    RecordingGfxDevice& first = GetScreenTestDevice();
    first.SetWorldMatrix(Translation(4));
    GLPushMatrix();

    // A device made later (a restarted engine's) starts with nothing saved.
    RecordingGfxDevice second;
    // GLPopMatrix works on whichever device is set, so it now meets the empty stacks of the second
    // one.
    SetGfxDevice(&second);
    {
        LogCapture log;
        GLPopMatrix();
        EXPECT_EQ(3u, log.CountContaining("Matrix stack empty"));
    }
    // Puts the shared device back before the local one is destroyed at the end of the test.
    SetGfxDevice(&first);

    // Replaces the 4 saved earlier, so finding 4 again proves that the first device's entry
    // survived the other device's pop.
    first.SetWorldMatrix(Translation(9));
    LogCapture log;
    GLPopMatrix();
    EXPECT_TRUE(log.Empty());
    EXPECT_TRUE(SameMatrix(Translation(4), first.GetWorldMatrix()));
}
