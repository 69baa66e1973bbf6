/*
 * Drives the level map: it opens and marks the numbered level buttons at start, then moves the
 * whole strip under a finger or, in the editor, the mouse. Start reads the two progress numbers
 * first, because SetUpButtons compares each button's number with them. From then on Update calls
 * CheckTouches, which passes moved touches through ScrolledY and writes the result to the
 * transform. OnMouseDown and OnMouseDrag form a pair: the first stores the depth and offset that
 * the second needs.
 */
#include "Game/Map/LevelsMapSc.h"

#include <algorithm>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Map/LevelMapLevelButtonSc.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

// Speed, not distance, sets the step: y 100 with a delta of (0, 30) over 0.02 s gives 30 / 0.02 /
// 15 = 100, so the strip goes to 200. The length of the whole delta counts, while the sign comes
// from its y part alone.
float LevelsMapSc::ScrolledY(float y, DivivUvozev::Vector2 delta, float deltaTime)
{
    // Written as a negation so that a NaN time is turned away along with zero and negative ones,
    // before the division.
    if (!(deltaTime > 0))
        return y;
    const float sign = delta.y >= 0 ? 1.0f : -1.0f;  // the script sign: 0 counts as positive
    return std::clamp(y + sign * (delta.magnitude() / deltaTime / kStrokeDivisor), -kScrollLimit, kScrollLimit);
}

void LevelsMapSc::Start()
{
    ZQUBgMusicMng::Instance()->Stop();
    _currentLevel = GameController::GetCurrentLevel();
    _maxLevelReached = GameController::GetMaxReachedLevel();
    Ref<DivivUvozev::Transform> root = transform();
    for (int32_t c = 0; c < root->childCount(); ++c)
    {
        Ref<DivivUvozev::Transform> child = root->GetChild(c);
        if (KitText::Of(child->name()) == "LevelButtons")
            SetUpButtons(*child);
    }
}

// Files each button under its number minus one, so levelButton is ordered by level whatever the
// order in the scene. With _maxLevelReached 7 and _currentLevel 4, buttons 1 to 8 open and button
// 5 gets the current mark. If two buttons share a number, the later one takes the slot.
void LevelsMapSc::SetUpButtons(DivivUvozev::Transform& buttons)
{
    System::ArrayOf<Ref<LevelMapLevelButtonSc>> found = buttons.GetComponentsInChildren<LevelMapLevelButtonSc>();
    const int32_t count = found.Count();
    levelButton = System::ArrayOf<Ref<LevelMapLevelButtonSc>>::New(std::size_t(count));
    for (const Ref<LevelMapLevelButtonSc>& button : found)
    {
        const int32_t number = button->levelNumber;
        // Tested before the number is used as an index, since number - 1 must lie in 0 to count -
        // 1.
        if (number < 1 || number > count)
        {
            // The numbers must be exactly 1 to the count; the rest is left as the scene has it.
            DivivUvozev::Debug::LogError(KitText::Join("LevelsMapSc: level number ", number, " of ", button->name(),
                                                       " is outside 1 to ", count, "; the other buttons are skipped"));
            return;
        }
        levelButton[std::size_t(number - 1)] = button;
        button->SetActiveLevel(number <= _maxLevelReached + 1);
        if (number == _currentLevel + 1)
            button->SetCurrentLevel(true);
    }
}

void LevelsMapSc::CheckTouches()
{
    const int32_t touches = DivivUvozev::Input::touchCount();
    for (int32_t t = 0; t < touches; ++t)
    {
        const DivivUvozev::Touch touch = DivivUvozev::Input::GetTouch(t);
        if (touch.phase() != DivivUvozev::TouchPhase::Moved)
            continue;
        // The position is read again for each touch, so the steps of several moving fingers add up
        // within one frame.
        DivivUvozev::Vector3 at = transform()->position();
        at.y = ScrolledY(at.y, touch.deltaPosition(), touch.deltaTime());
        transform()->set_position(at);
    }
}

void LevelsMapSc::OnMouseDown()
{
    if (!DivivUvozev::Application::isEditor())
        return;
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (!camera)
        return;
    // The z of screenPoint is the strip's depth from the camera, which ScreenToWorldPoint needs to
    // turn a mouse position back into a place on the strip's plane.
    screenPoint = camera->WorldToScreenPoint(transform()->position());
    const DivivUvozev::Vector3 mouse = DivivUvozev::Input::mousePosition();
    // The offset from the grabbed point to the strip's origin keeps the strip from jumping to the
    // mouse. Screen x is 0 here and in OnMouseDrag, so with a still camera the x parts cancel and
    // the drag is vertical.
    offset = transform()->position() - camera->ScreenToWorldPoint({0, mouse.y, screenPoint.z});
}

void LevelsMapSc::OnMouseDrag()
{
    if (!DivivUvozev::Application::isEditor())
        return;
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (!camera)
        return;
    const DivivUvozev::Vector3 mouse = DivivUvozev::Input::mousePosition();
    transform()->set_position(camera->ScreenToWorldPoint({0, mouse.y, screenPoint.z}) + offset);
}

void LevelsMapSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelsMapSc>& b)
{
    using L = LevelsMapSc;
    // These fields are filled at run time, so they are registered as private and left out of
    // serialization.
    const auto hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "LevelsMapSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("screenPoint", &L::screenPoint, hidden)
        .Field("offset", &L::offset, hidden)
        .Field("levelButton", &L::levelButton, hidden)
        .Field("_currentLevel", &L::_currentLevel, hidden)
        .Field("_maxLevelReached", &L::_maxLevelReached, hidden)
        .Method<&L::Start>("Start")
        .Method<&L::Update>("Update")
        .Method<&L::CheckTouches>("CheckTouches")
        .Method<&L::OnMouseDown>("OnMouseDown")
        .Method<&L::OnMouseDrag>("OnMouseDrag");
}
