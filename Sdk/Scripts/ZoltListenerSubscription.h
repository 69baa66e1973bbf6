#pragma once
// How a listener service subscribes one of its handler methods to an event
// of the event system, and removes it again.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
// Fetches the event system (made when missing); the null-reference error
// once the run has begun quitting.
template <auto Handler, class D, class S>
void ZoltSubscribe(DivivUvozev::ScriptEvent<D> ZoltEventSystem::*event, S* service)
{
    Ref<ZoltEventSystem> system = ZoltEventSystem::InstanceOrRaise();
    (system.Get()->*event) += D::template New<Handler>(Ref<System::Object>(service));
}

// Nothing when the event system is gone.
template <auto Handler, class D, class S>
void ZoltUnsubscribe(DivivUvozev::ScriptEvent<D> ZoltEventSystem::*event, S* service)
{
    Ref<ZoltEventSystem> system = ZoltEventSystem::Instance();
    if (system != nullptr)
        (system.Get()->*event) -= D::template New<Handler>(Ref<System::Object>(service));
}
} // namespace Brenvik::Plugins::ZOLT
