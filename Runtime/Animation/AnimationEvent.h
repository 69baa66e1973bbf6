#pragma once
// An animation event: a script method that playback calls, by name, when it
// passes the event's time, with one argument chosen from the event's
// parameters by the method's parameter type.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>

class AnimationState;
namespace Ruvov
{
class Component;
}

struct AnimationEvent
{
    float time = 0;
    EngineString functionName;
    EngineString data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0;
    std::int32_t intParameter = 0;
    std::int32_t messageOptions = 0;
    // The state firing the event while its method runs; null otherwise.
    AnimationState* stateSender = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

// Calls the event's method on every script behaviour (class exactly 114) of
// the component's game object, in component order; nothing when the object
// is not active in the hierarchy. state is the firing state, or null;
// recordOwner the object holding the record (its clip), or null when the
// record outlives the call. False when a receiver destroyed the owner, the
// component or its game object: the record is then left untouched (it may be
// gone) and the caller's walk must fire no more events of that clip.
bool FireEvent(AnimationEvent& event, AnimationState* state, Ruvov::Component& receiver,
               const Object* recordOwner = nullptr);
