#include "Game/Screens/UGUIController.h"

void UGUIController::DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIController>& b)
{
    b.Name("", "UGUIController")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("originalAspect", &UGUIController::originalAspect);
}
