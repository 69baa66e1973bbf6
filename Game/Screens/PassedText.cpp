/*
 * On each enabling it asks the level controller whether the player is first to finish and, if so,
 * deactivates its own object; with no controller it raises a null-reference error instead.
 */
#include "Game/Screens/PassedText.h"

#include "Game/Classroom/GameController.h"
#include "ScriptAPI/Core/GameObject.h"

void PassedText::OnEnable()
{
    const Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        ScriptRuntime::ThrowNullReference();
    if (controller->IsFirstToFinish())
        gameObject()->SetActive(false);
}

void PassedText::DescribeScriptClass(ScriptRuntime::ClassBuilder<PassedText>& b)
{
    b.Name("", "PassedText").Base<DivivUvozev::MonoBehaviour>().Method<&PassedText::OnEnable>("OnEnable");
}
