#pragma once
// TooltipManager: the tutorial tooltip the current level still has to show.
// Each level's tooltip follows from its number alone; once shown, the
// tooltip advances (the time limit to the angry classmates, anything else to
// none), so a level teaches its lesson once and never goes back.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"

class TooltipManager : public ZQUSingleton<TooltipManager>
{
public:
    enum class TooltipType : int32_t
    {
        HoldToCheat = 0,
        BewareOfTeacher = 1,
        AngryStudents = 2,
        TapBeforeHeLeaves = 3,
        PowerUp = 4,
        TimeLimit = 5,
        Principal = 6,
        None = 7,
    };

    // The levels, counted from 1, that teach each tooltip.
    static constexpr int32_t HOLD_TO_CHEAT_LEVEL = 1;
    static constexpr int32_t ANGRY_STUDENTS_LEVEL = 2;
    static constexpr int32_t ANGRY_STUDENTS_LEVEL2 = 4;
    static constexpr int32_t TIME_LIMIT_LEVEL = 3;
    static constexpr int32_t TAP_BEFORE_MATE_LEAVES_LEVEL = 12;
    static constexpr int32_t TAP_BEFORE_MATE_LEAVES_LEVEL2 = 14;
    static constexpr int32_t POWER_UP_LEVEL = 7;
    static constexpr int32_t FIRST_PRINCIPAL_LEVEL = 26;

    TooltipType CurrentTooltip = TooltipType::None;

    void Awake() override;
    // The level controller's notice at each level start.
    void OnLevelLoaded() { SetCurrentTooltip(); }
    TooltipType get_CurrentTooltip() const { return CurrentTooltip; }
    // The current tooltip was shown (and removed): the level's next, if any.
    void OnTooltipShown() { CurrentTooltip = Advanced(CurrentTooltip); }

    // The tooltip level n (counted from 1) teaches.
    static TooltipType TooltipForLevel(int32_t levelNumber);
    // What follows a shown tooltip.
    static TooltipType Advanced(TooltipType shown);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipManager>& b);

private:
    void SetCurrentTooltip();
};
