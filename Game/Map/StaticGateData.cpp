/*
 * Resets the static gate flags and registers their accessors under property-style get_ and set_
 * names. The values belong to the class, so all instances share them.
 */
#include "Game/Map/StaticGateData.h"

// These values repeat the initializers in the class and must change together with them, or a reset
// would differ from a fresh start.
void StaticGateData::ResetStatics()
{
    _showIfPassed = false;
    _currentGate = -1;
    _shouldShowGatePopUp = false;
    _gateLevel = 0;
}

void StaticGateData::DescribeScriptClass(ScriptRuntime::ClassBuilder<StaticGateData>& b)
{
    using S = StaticGateData;
    b.Name("", "StaticGateData")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&S::ShowOnlyIfPassed>("get_ShowOnlyIfPassed")
        .Method<&S::set_ShowOnlyIfPassed>("set_ShowOnlyIfPassed")
        .Method<&S::currentGateNumber>("get_currentGateNumber")
        .Method<&S::set_currentGateNumber>("set_currentGateNumber")
        .Method<&S::ShouldShowGatePopUp>("get_ShouldShowGatePopUp")
        .Method<&S::set_ShouldShowGatePopUp>("set_ShouldShowGatePopUp")
        .Method<&S::gateLevel>("get_gateLevel")
        .Method<&S::set_gateLevel>("set_gateLevel");
}
