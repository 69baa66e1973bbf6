/*
 * Passes the debug mode on to the active state of the object's children at each Update, so a
 * change shows without further notice.
 */
#include "Game/Screens/ActivateIfDebug.h"

#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Screens/DebugModeButton.h"

void ActivateIfDebug::Update() { GameObjectExtensions::SetChildrenActive(gameObject(), DebugModeButton::IsDebugMode()); }

void ActivateIfDebug::DescribeScriptClass(ScriptRuntime::ClassBuilder<ActivateIfDebug>& b)
{
    b.Name("", "ActivateIfDebug").Base<DivivUvozev::MonoBehaviour>().Method<&ActivateIfDebug::Update>("Update");
}
