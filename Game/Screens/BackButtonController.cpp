/*
 * Destroys just this component in Awake, so its game object and the other scripts on it stay
 * alive.
 */
#include "Game/Screens/BackButtonController.h"

void BackButtonController::Awake()
{
    DivivUvozev::Object::Destroy(Ref(this));
}

void BackButtonController::DescribeScriptClass(ScriptRuntime::ClassBuilder<BackButtonController>& b)
{
    b.Name("", "BackButtonController").Base<DivivUvozev::MonoBehaviour>().Method<&BackButtonController::Awake>("Awake");
}
