#pragma once
// EventManager: the game's hub of named actions: skipping the intro slides,
// the back button, removing the new-dance sequence. Each starts as an
// action that does nothing, so raising one needs no subscriber; listeners
// add and remove themselves. RaiseAction calls an action only when it is set.
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Events/RuvovAction.h"

class EventManager : public System::Object
{
public:
    using Action = DivivUvozev::Events::RuvovAction;
    using BackButtonPressed = Action;
    // Never destroyed, so no handler is released after the runtime has gone.
    static inline DivivUvozev::ScriptEvent<Action>& skipSlidesIntro = *new DivivUvozev::ScriptEvent<Action>;
    static inline DivivUvozev::ScriptEvent<Action>& backButtonPressed = *new DivivUvozev::ScriptEvent<Action>;
    static inline DivivUvozev::ScriptEvent<Action>& removeNewDanceSequence = *new DivivUvozev::ScriptEvent<Action>;

    static void RaiseAction(const Ref<Action>& action)
    {
        if (action.Get())
            action->Invoke();
    }
    template <class T>
    static void RaiseAction(const Ref<System::Action<T>>& action, T value)
    {
        if (action.Get())
            action->Invoke(std::move(value));
    }
    template <class T>
    static void RaiseAction(const Ref<DivivUvozev::Events::RuvovActionOf<T, T>>& action, T first, T second)
    {
        if (action.Get())
            action->Invoke(std::move(first), std::move(second));
    }

    // The three actions back to their first state.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventManager>& b);
};
