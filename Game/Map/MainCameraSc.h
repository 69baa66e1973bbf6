#pragma once
// MainCameraSc: keeps the scene's camera on a 3:4 viewport on any screen,
// with bars left and right on wider screens and above and below on taller.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Rect.h"

class MainCameraSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kAspect = 0.75f;

    // The normalised viewport for a screen of width x height pixels.
    static DivivUvozev::Rect ViewportFor(int32_t width, int32_t height);

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MainCameraSc>& b);
};
