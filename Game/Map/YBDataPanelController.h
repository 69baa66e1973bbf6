#pragma once
// YBDataPanelController: the yearbook's detail panel, showing the selected
// entry: its silhouette, "Unlocks at level N" and "???" while locked, else
// its face, description and name.
#include "Game/Map/StudentYB.h"

class YBDataPanelController : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::UI::Image> Photo;
    Ref<DivivUvozev::UI::Text> DescriptionText;
    Ref<DivivUvozev::UI::Text> NameText;

    void SetData(Ref<StudentYB> data);
    void SetDataFromToggle(bool, Ref<StudentYB>) {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<YBDataPanelController>& b);
};
