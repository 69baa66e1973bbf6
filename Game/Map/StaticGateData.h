#pragma once
// StaticGateData: the gate flags that last from one map visit to the next
// for the whole run (never saved): open the gate popup only when passed,
// the gate number the level-end popup reads, whether the gate popup at
// gateLevel is due on the next map start.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class StaticGateData : public DivivUvozev::MonoBehaviour
{
public:
    static bool ShowOnlyIfPassed() { return _showIfPassed; }
    static void set_ShowOnlyIfPassed(bool value) { _showIfPassed = value; }
    static int32_t currentGateNumber() { return _currentGate; }
    static void set_currentGateNumber(int32_t value) { _currentGate = value; }
    static bool ShouldShowGatePopUp() { return _shouldShowGatePopUp; }
    static void set_ShouldShowGatePopUp(bool value) { _shouldShowGatePopUp = value; }
    static int32_t gateLevel() { return _gateLevel; }
    static void set_gateLevel(int32_t value) { _gateLevel = value; }

    // The start values, for the game's reset.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StaticGateData>& b);

private:
    static inline bool _showIfPassed = false;
    static inline int32_t _currentGate = -1;
    static inline bool _shouldShowGatePopUp = false;
    static inline int32_t _gateLevel = 0;
};
