#include "Game/Map/YearBookController.h"

void YearBookController::DescribeScriptClass(ScriptRuntime::ClassBuilder<YearBookController>& b)
{
    b.Name("", "YearBookController")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("LastNewLevel", &YearBookController::LastNewLevel);
}
