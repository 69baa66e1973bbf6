/*
 * Picks the tooltip for a level when OnLevelLoaded arrives and holds it in CurrentTooltip, which
 * TooltipController reads to decide on a pause and advances once its note is gone.
 */
#include "Game/Classroom/TooltipManager.h"

#include "Game/Classroom/GameController.h"

void TooltipManager::Awake()
{
    // The base class wakes first; the tooltip then stays None until a level is loaded.
    ZQUSingleton<TooltipManager>::Awake();
    CurrentTooltip = TooltipType::None;
}

// BewareOfTeacher is not given by any level here.
TooltipManager::TooltipType TooltipManager::TooltipForLevel(int32_t levelNumber)
{
    switch (levelNumber)
    {
    case HOLD_TO_CHEAT_LEVEL:
        return TooltipType::HoldToCheat;
    case ANGRY_STUDENTS_LEVEL:
    case ANGRY_STUDENTS_LEVEL2:
        return TooltipType::AngryStudents;
    case TIME_LIMIT_LEVEL:
        return TooltipType::TimeLimit;
    case POWER_UP_LEVEL:
        return TooltipType::PowerUp;
    case TAP_BEFORE_MATE_LEAVES_LEVEL:
    case TAP_BEFORE_MATE_LEAVES_LEVEL2:
        return TooltipType::TapBeforeHeLeaves;
    case FIRST_PRINCIPAL_LEVEL:
        return TooltipType::Principal;
    default:
        return TooltipType::None;
    }
}

TooltipManager::TooltipType TooltipManager::Advanced(TooltipType shown)
{
    return shown == TooltipType::TimeLimit ? TooltipType::AngryStudents : TooltipType::None;
}

void TooltipManager::SetCurrentTooltip()
{
    // GetCurrentLevel counts from 0 and the level constants from 1, so a current level of 0
    // becomes 1 and gives HoldToCheat.
    CurrentTooltip = TooltipForLevel(GameController::GetCurrentLevel() + 1);
}

void TooltipManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipManager>& b)
{
    b.Name("", "TooltipManager")
        .Base<ZQUSingleton<TooltipManager>>()
        .Field("_currentTooltip", &TooltipManager::CurrentTooltip,
               ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&TooltipManager::Awake>("Awake")
        .Method<&TooltipManager::OnLevelLoaded>("OnLevelLoaded")
        .Method<&TooltipManager::get_CurrentTooltip>("get_CurrentTooltip")
        .Method<&TooltipManager::OnTooltipShown>("OnTooltipShown");
}
