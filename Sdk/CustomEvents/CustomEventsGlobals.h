#pragma once
// The adapters' process-wide values: the StartApp banner adapter's last
// gender given to its library and last container view, and the Millennial
// Media interstitial router. Made and destroyed by the SDK's start-up
// place; main thread, except the router's creation (under its lock).
#include "Platform/Application/Views/HostView.h"

#include <memory>
#include <mutex>

class MillennialInterstitialRouter;

struct CustomEventsGlobals
{
    int startAppGender = 0;
    std::unique_ptr<HostView> startAppContainer;
    std::unique_ptr<MillennialInterstitialRouter> millennialRouter;
    std::mutex millennialRouterMutex; // guards making millennialRouter
    ~CustomEventsGlobals();
};

void CreateCustomEventsGlobals();
void DestroyCustomEventsGlobals();
bool CustomEventsGlobalsExist();
// Valid between Create and Destroy.
CustomEventsGlobals& GetCustomEventsGlobals();
