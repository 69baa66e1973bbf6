/*
 * Fits the camera to a fixed aspect by computing a centred, normalised viewport from the screen
 * size and setting it once at start.
 */
#include "Game/Map/MainCameraSc.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Input/Screen.h"

DivivUvozev::Rect MainCameraSc::ViewportFor(int32_t width, int32_t height)
{
    // A screen without a size gets the full view, which also keeps the divisions below away from
    // zero.
    if (width <= 0 || height <= 0)
        return {0, 0, 1, 1};
    // f tells how much wider the screen is than the target. 1000 x 1000 gives 1.333, so the view
    // is 0.75 wide and starts at x 0.125; 600 x 1000 gives 0.8, so it is 0.8 high and starts at y
    // 0.1.
    const float f = (float(width) / float(height)) / kAspect;
    if (f >= 1)
        return {(1 - 1 / f) * 0.5f, 0, 1 / f, 1};
    return {0, (1 - f) * 0.5f, 1, f};
}

void MainCameraSc::Start()
{
    DivivUvozev::Debug::Log(KitText::Join("Scene ", DivivUvozev::Application::loadedLevelName()));
    const DivivUvozev::Resolution resolution = DivivUvozev::Screen::currentResolution();
    DivivUvozev::Debug::Log(
        KitText::Join("Screen current resulotion:", resolution.width(), ",", resolution.height()));
    if (Ref<DivivUvozev::Camera> camera = GetComponent<DivivUvozev::Camera>())
        camera->set_rect(ViewportFor(DivivUvozev::Screen::width(), DivivUvozev::Screen::height()));
}

void MainCameraSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MainCameraSc>& b)
{
    b.Name("", "MainCameraSc").Base<DivivUvozev::MonoBehaviour>().Method<&MainCameraSc::Start>("Start");
}
