/*
 * Clears two flags on the shared GameController when the button is tapped.
 */
#include "Game/Screens/NotNow.h"

#include "Game/Classroom/GameController.h"
#include "Platform/ScriptRuntime/Registration.h"

void NotNow::OnMouseUpAsButton()
{
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        ScriptRuntime::ThrowNullReference();
    controller->waitingForNewDance = false;
    // Cleared along with the wait, so no share stays marked as in progress once it is declined.
    controller->sharingInProgress = false;
}

void NotNow::DescribeScriptClass(ScriptRuntime::ClassBuilder<NotNow>& b)
{
    b.Name("", "NotNow").Base<DivivUvozev::MonoBehaviour>().Method<&NotNow::OnMouseUpAsButton>("OnMouseUpAsButton");
}
