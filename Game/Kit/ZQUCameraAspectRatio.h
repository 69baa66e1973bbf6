#pragma once
// ZQUCameraAspectRatio: fits a scene designed for `targetaspect` (width /
// height) to the screen, once, when the camera wakes: by forcing the
// projection's aspect to 4:3, by letterboxing, or by cropping (a viewport
// larger than the screen). The first camera to wake records its aspect as
// the UI's original aspect.
#include "ScriptAPI/Core/MonoBehaviour.h"

class ZQUCameraAspectRatio : public DivivUvozev::MonoBehaviour
{
public:
    enum class enType : int32_t
    {
        ScreanResolution = 0,
        Cropped = 1,
        Letterbox = 2,
    };
    static constexpr float PREDEFINED_SCREEN_ASPECT = 0.75f;

    float targetaspect = 0.75f;
    enType type = enType::ScreanResolution;

    void Awake();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUCameraAspectRatio>& b);

private:
    void SetAccordingToScreanResolution();
    void SetCropped();
    void SetLetterbox();
    void LogScreen();
    // Letterbox and Cropped share all but which side of the designed aspect bars go.
    void FitViewport(bool letterbox);
};
