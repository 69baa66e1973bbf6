#pragma once
// SetYBDataFromToggle: a yearbook entry's toggle handler: switched on, it
// shows the entry's StudentYB in the detail panel.
#include "Game/Map/YBDataPanelController.h"

class SetYBDataFromToggle : public DivivUvozev::MonoBehaviour
{
public:
    Ref<YBDataPanelController> panelController;

    void SetData(bool isOn);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SetYBDataFromToggle>& b);
};
