#pragma once
// A fresh world without gravity whose contact messages the recorder keeps:
// its log and its handler hook start and end empty in every test.
#include "Runtime/Physics2D/Tests/MessageRecorder2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

class RecordedContact2DTest : public Physics2DTest
{
protected:
    void SetUp() override
    {
        Physics2DTest::SetUp();
        GetPhysics2DWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
        MessageRecorder2D::Log().clear();
        MessageRecorder2D::OnMessage() = nullptr;
    }
    void TearDown() override
    {
        MessageRecorder2D::OnMessage() = nullptr;
        MessageRecorder2D::Log().clear();
        Physics2DTest::TearDown();
    }
};
