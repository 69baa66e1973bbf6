#include "Game/Data/EventManager.h"

void EventManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<EventManager>& b)
{
    b.Name("", "EventManager");
}
