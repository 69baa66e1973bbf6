/*
 * Resetting assigns each shared event a fresh value, dropping the listeners added so far.
 */
#include "Game/Data/EventManager.h"

void EventManager::ResetStatics()
{
    skipSlidesIntro = {};
    backButtonPressed = {};
    removeNewDanceSequence = {};
}

void EventManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<EventManager>& b)
{
    b.Name("", "EventManager");
}
