// The level controller's tutorial tooltips: the classroom's events turned
// into tooltip requests placed beside the object concerned, and the
// removals once the event a tooltip explains has happened.
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/TooltipNewController.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using Type = TooltipManager::TooltipType;
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

Ref<GameObject> TooltipRequired(Ref<GameObject> object)
{
    if (object == nullptr)
        ScriptRuntime::ThrowNullReference();
    return object;
}

Vector3 TooltipPositionOf(const Ref<GameObject>& object) { return TooltipRequired(object)->transform()->position(); }

// The size of the object's renderer bounds; a missing renderer raises.
Vector3 TooltipSizeOf(const Ref<GameObject>& object)
{
    Ref<DivivUvozev::Renderer> renderer = TooltipRequired(object)->GetComponent<DivivUvozev::Renderer>();
    if (renderer == nullptr)
        ScriptRuntime::ThrowNullReference();
    return renderer->bounds().size();
}
} // namespace

Type GameController::CurrentTooltip() { return TooltipManager::Instance()->get_CurrentTooltip(); }

void GameController::TriggerToolTip(Type tooltipType, Vector3 position)
{
    // A level scene without a placer shows no tooltips; the events then
    // ask nothing of the objects they name.
    if (_tooltipController == nullptr)
        return;
    const Type current = CurrentTooltip();
    if (tooltipType == current)
    {
        _tooltipController->ShowTooltip(tooltipType, position);
    }
    else if (current == Type::TimeLimit && tooltipType == Type::AngryStudents)
    {
        // The angry tooltip takes the time limit's turn; when the time
        // limit is not up yet its turn is spent all the same, so each of
        // the two shows once.
        if (_tooltipController->_currentTooltip != nullptr)
            _tooltipController->RemoveTooltip();
        else
            TooltipManager::Instance()->OnTooltipShown();
        _tooltipController->ShowTooltip(Type::AngryStudents, position);
    }
}

void GameController::RemoveTooltip()
{
    if (_tooltipController != nullptr)
        _tooltipController->RemoveTooltip();
}

void GameController::HandleTimedTooltips()
{
    if (_tooltipController == nullptr)
        return;
    switch (CurrentTooltip())
    {
    case Type::TimeLimit: {
        if (_levelTimer == nullptr)
            ScriptRuntime::ThrowNullReference();
        const Ref<GameObject> timer = _levelTimer->gameObject();
        const Vector3 at = TooltipPositionOf(timer);
        TriggerToolTip(Type::TimeLimit, {0, at.y - TooltipSizeOf(timer).y, at.z});
        return;
    }
    case Type::HoldToCheat: {
        Ref<Mate> first = _sceneBuilder != nullptr ? _sceneBuilder->GetFirstMate() : nullptr;
        if (first == nullptr)
            return;
        Ref<GameObject> table = first->GetTable();
        if (table == nullptr)
            return;
        const Vector3 at = TooltipPositionOf(table);
        TriggerToolTip(Type::HoldToCheat, {at.x, at.y + TooltipSizeOf(table).y, at.z});
        return;
    }
    default:
        return;
    }
}

void GameController::OnPowerUpShown(Ref<GameObject> powerUp)
{
    if (_tooltipController == nullptr)
        return;
    const Vector3 at = TooltipPositionOf(powerUp);
    const Vector3 size = TooltipSizeOf(powerUp);
    const float y = at.y + 1.5f * size.y;
    const bool left = _tooltipController->IsTooltipOnScreenLeft({at.x, y, at.z});
    TriggerToolTip(Type::PowerUp, {left ? at.x - 2 * size.x : at.x + size.x, y, at.z});
}

void GameController::OnStudentGettingAngry(Ref<GameObject> mate)
{
    if (_tooltipController == nullptr)
        return;
    Ref<Mate> angry = TooltipRequired(mate)->GetComponent<Mate>();
    if (angry == nullptr)
        ScriptRuntime::ThrowNullReference();
    const Vector3 at = TooltipPositionOf(mate);
    // A zero x tells the placer the classmate sits on the left, a zero z
    // that it sits in the middle column.
    const bool left = _tooltipController->IsTooltipOnScreenLeft(at);
    const int32_t table = angry->_myTableLocation;
    const bool middle = table == 2 || table == 5 || table == 8;
    TriggerToolTip(Type::AngryStudents, {left ? 0 : at.x, at.y, middle ? 0 : at.z});
}

void GameController::OnStudentStartBlink(Ref<GameObject> mate)
{
    if (_tooltipController == nullptr || CurrentTooltip() != Type::TapBeforeHeLeaves)
        return;
    if (TooltipRequired(mate)->GetComponent<Mate>() == nullptr)
        ScriptRuntime::ThrowNullReference();
    const Vector3 at = TooltipPositionOf(mate);
    TriggerToolTip(Type::TapBeforeHeLeaves, {at.x, at.y + 0.5f * TooltipSizeOf(mate).y, at.z});
}

void GameController::OnFinishedCopying()
{
    if (CurrentTooltip() == Type::HoldToCheat)
        RemoveTooltip();
}

void GameController::OnTeacherStopLooking()
{
    if (CurrentTooltip() == Type::BewareOfTeacher)
        RemoveTooltip();
}

void GameController::OnMateStays()
{
    if (CurrentTooltip() == Type::TapBeforeHeLeaves)
        RemoveTooltip();
}

// The placer leaves the principal's tooltip where its prefab puts it.
void GameController::PrincipalTutorialToolTip() { TriggerToolTip(Type::Principal, {1, 1, 1}); }
