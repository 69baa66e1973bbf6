/*
 * Awake logs the screen, records the original aspect if none is known, then applies the one mode
 * chosen by `type`. ScreanResolution overrides the camera's aspect and leaves its viewport alone,
 * while the other two modes share FitViewport and change the viewport rectangle. That rectangle is
 * in fractions of the screen, so 1 is the full side and a negative origin lies outside it.
 */
#include "Game/Kit/ZQUCameraAspectRatio.h"

#include "Game/Kit/KitText.h"
#include "Game/Screens/UGUIController.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Input/Screen.h"

void ZQUCameraAspectRatio::LogScreen()
{
    using DivivUvozev::Screen;
    DivivUvozev::Debug::Log(KitText::Join("Scene ", DivivUvozev::Application::loadedLevelName()));
    const DivivUvozev::Resolution current = Screen::currentResolution();
    DivivUvozev::Debug::Log(KitText::Join("Screen current resulotion:", current.width(), ",", current.height()));
}

void ZQUCameraAspectRatio::Awake()
{
    LogScreen();
    // Zero means not recorded yet. This has to come before the switch, whose modes can change the
    // aspect read here.
    if (UGUIController::originalAspect == 0)
        UGUIController::originalAspect = camera()->aspect();
    // There is no default case, so a value outside the enum leaves the camera as it is.
    switch (type)
    {
    case enType::Letterbox: SetLetterbox(); break;
    case enType::Cropped: SetCropped(); break;
    case enType::ScreanResolution: SetAccordingToScreanResolution(); break;
    }
}

void ZQUCameraAspectRatio::SetAccordingToScreanResolution() { camera()->set_aspect(PREDEFINED_SCREEN_ASPECT); }
void ZQUCameraAspectRatio::SetCropped() { FitViewport(false); }
void ZQUCameraAspectRatio::SetLetterbox() { FitViewport(true); }

void ZQUCameraAspectRatio::FitViewport(bool letterbox)
{
    using DivivUvozev::Screen;
    LogScreen();
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // A screen without size (or a zero target) has no aspect to fit: the
    // camera keeps its viewport rather than taking an infinite or NaN one.
    if (!(width > 0 && height > 0 && targetaspect > 0))
        return;
    // Screen aspect relative to the designed one: below 1 the screen is narrower than the design,
    // above 1 it is wider. A 1080 by 1920 screen with a target of 0.75 gives 0.5625 / 0.75 = 0.75.
    const float scale = width / height / targetaspect;
    DivivUvozev::Rect rect = camera()->rect();
    // The same scale picks opposite sides in the two modes. At 0.75, letterboxing takes this
    // branch and gets height 0.75 with y 0.125, leaving equal bars. Cropping takes the other one
    // and gets width 1.333 with x -0.167, so the sides run off the screen.
    const bool barsAboveAndBelow = letterbox ? scale < 1.0f : scale >= 1.0f;
    if (barsAboveAndBelow)
    {
        rect.set_width(1.0f);
        rect.set_height(scale);
        rect.set_x(0);
        rect.set_y((1.0f - scale) / 2.0f);
    }
    else
    {
        const float inverse = 1.0f / scale;
        rect.set_width(inverse);
        rect.set_height(1.0f);
        rect.set_x((1.0f - inverse) / 2.0f);
        rect.set_y(0);
    }
    camera()->set_rect(rect);
}

void ZQUCameraAspectRatio::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUCameraAspectRatio>& b)
{
    using C = ZQUCameraAspectRatio;
    b.Name("", "ZQUCameraAspectRatio")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("targetaspect", &C::targetaspect)
        .Field("type", &C::type)
        .Method<&C::Awake>("Awake")
        .Method<&C::SetAccordingToScreanResolution>("SetAccordingToScreanResolution")
        .Method<&C::SetCropped>("SetCropped")
        .Method<&C::SetLetterbox>("SetLetterbox");
}
