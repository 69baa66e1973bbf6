/*
 * Fits a trigger box and its own position to what the main camera shows when the object starts.
 * Both steps project the screen's corners into world space: their distance gives the box its size
 * and their midpoint gives the object its place. Start does this once, so a later camera move is
 * not followed.
 */
#include "Game/Screens/LoadingMsg.h"

#include <cmath>
#include <utility>

#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
// The world points of the screen's lower-left and upper-right corners.
std::pair<DivivUvozev::Vector3, DivivUvozev::Vector3> OverlayScreenCorners(const Ref<DivivUvozev::Camera>& camera)
{
    const DivivUvozev::Vector3 low = camera->ScreenToWorldPoint(DivivUvozev::Vector3(0, 0, 0));
    const DivivUvozev::Vector3 high = camera->ScreenToWorldPoint(
        DivivUvozev::Vector3(float(DivivUvozev::Screen::width()), float(DivivUvozev::Screen::height()), 0));
    return {low, high};
}

Ref<DivivUvozev::Camera> OverlayCamera()
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (!camera.Get())
        ScriptRuntime::ThrowNullReference();
    return camera;
}
} // namespace

void LoadingMsg::Start()
{
    UpdateCollider();
    UpdatePos();
}

void LoadingMsg::UpdateCollider()
{
    // A collider already on the object is reused, so one is added only where none exists.
    Ref<DivivUvozev::BoxCollider2D> box = GetComponent<DivivUvozev::BoxCollider2D>();
    if (!box.Get())
        box = gameObject()->AddComponent<DivivUvozev::BoxCollider2D>();
    box->set_isTrigger(true);
    const auto [low, high] = OverlayScreenCorners(OverlayCamera());
    box->set_size(DivivUvozev::Vector2(std::fabs(high.x - low.x), std::fabs(high.y - low.y)));
}

void LoadingMsg::UpdatePos()
{
    Ref<DivivUvozev::Camera> camera = OverlayCamera();
    const auto [low, high] = OverlayScreenCorners(camera);
    // Halfway between the corners is the screen's centre; z is then replaced so that the overlay
    // lies two units beyond the camera on the z axis: a camera at -10 gives -8.
    DivivUvozev::Vector3 centre = DivivUvozev::Vector3::Lerp(low, high, 0.5f);
    centre.z = camera->transform()->position().z + 2;
    transform()->set_position(centre);
}

void LoadingMsg::DescribeScriptClass(ScriptRuntime::ClassBuilder<LoadingMsg>& b)
{
    b.Name("", "LoadingMsg")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&LoadingMsg::Start>("Start")
        .Method<&LoadingMsg::UpdateCollider>("UpdateCollider")
        .Method<&LoadingMsg::UpdatePos>("UpdatePos");
}
