#pragma once
// TestDraw: a test line on its object, yellow to red, widening from 0.2 to
// 1.2, drawn additively.
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Color.h"

class TestDraw : public DivivUvozev::MonoBehaviour
{
public:
    DivivUvozev::Color c1{1, 0.92156863f, 0.015686275f, 1};
    DivivUvozev::Color c2{1, 0, 0, 1};
    int32_t lengthOfLineRenderer = 20;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TestDraw>& b);
};
