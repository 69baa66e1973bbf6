#pragma once
// EventManager: the game's event hub. Here only backButtonPressed, raised
// when the device's back button is pressed; listeners add and remove
// themselves, and raising it with none attached does nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/RuvovAction.h"

class EventManager : public System::Object
{
public:
    using BackButtonPressed = DivivUvozev::Events::RuvovAction;
    // Never destroyed, so no handler is released after the runtime has gone.
    static inline DivivUvozev::ScriptEvent<BackButtonPressed>& backButtonPressed =
        *new DivivUvozev::ScriptEvent<BackButtonPressed>;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventManager>& b);
};
