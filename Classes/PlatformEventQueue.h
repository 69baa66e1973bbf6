#pragma once
// Script events that platform callbacks raise for the next frame: a flag
// each, dispatched once per frame by the player loop in the table's order
// (displays updated, banner clicked, banner loaded, interstitial loaded).
// Main thread only.

void QueueDisplaysUpdatedEvent();
void QueueBannerWasClickedEvent();
void QueueBannerWasLoadedEvent();
void QueueInterstitialWasLoadedEvent();

// Invokes each raised event's script method without arguments, then clears
// every flag, raised or not.
void DispatchQueuedPlatformEvents();

// Tests: the invocation of one event (0 to 3 in table order); null: the
// script method through the scripting manager's common classes.
using PlatformEventInvoker = void (*)(int event);
void SetPlatformEventInvoker(PlatformEventInvoker invoker);

// The queue's state; the shell's services hold the one the functions above use.
struct PlatformEventQueue
{
    static constexpr int kEventCount = 4;
    bool raised[kEventCount] = {};
    PlatformEventInvoker invoker = nullptr;
};
PlatformEventQueue& GetPlatformEventQueue();
