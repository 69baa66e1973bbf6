/*
 * Keeps the adapters' single shared state in a slot with explicit creation and destruction;
 * creating it twice in a row trips the assertion.
 */
#include "Sdk/CustomEvents/CustomEventsGlobals.h"

#include "Runtime/Base/ManagerSlot.h"
#include "Sdk/CustomEvents/MillennialInterstitialRouter.h"

namespace
{
ManagerSlot<CustomEventsGlobals> gCustomEvents;
}

// Defined here because destroying the router's unique_ptr needs its complete type.
CustomEventsGlobals::~CustomEventsGlobals() = default;

void CreateCustomEventsGlobals()
{
    RUVOV_ASSERT(!gCustomEvents.Exists());
    gCustomEvents.Create();
}

void DestroyCustomEventsGlobals() { gCustomEvents.Destroy(); }

bool CustomEventsGlobalsExist() { return gCustomEvents.Exists(); }

CustomEventsGlobals& GetCustomEventsGlobals() { return gCustomEvents.Get(); }
