/*
 * Asks the game controller at each enabling whether the level was finished first, and if not
 * switches the object off again at once.
 */
#include "Game/Screens/FirstToFinish.h"

#include "Game/Classroom/GameController.h"
#include "Game/Screens/RequiredObject.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

void FirstToFinish::OnEnable()
{
    if (!RequiredObject(GameController::GetInstance()).IsFirstToFinish())
        gameObject()->SetActive(false);
}

void FirstToFinish::DescribeScriptClass(ScriptRuntime::ClassBuilder<FirstToFinish>& b)
{
    b.Name("", "FirstToFinish").Base<DivivUvozev::MonoBehaviour>().Method<&FirstToFinish::OnEnable>("OnEnable");
}
