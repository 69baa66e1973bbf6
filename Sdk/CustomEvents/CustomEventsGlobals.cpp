#include "Sdk/CustomEvents/CustomEventsGlobals.h"

#include "Runtime/Base/Assert.h"
#include "Sdk/CustomEvents/MillennialInterstitialRouter.h"

namespace
{
std::unique_ptr<CustomEventsGlobals> gCustomEvents;
}

CustomEventsGlobals::~CustomEventsGlobals() = default;

void CreateCustomEventsGlobals()
{
    RUVOV_ASSERT(!gCustomEvents);
    gCustomEvents = std::make_unique<CustomEventsGlobals>();
}

void DestroyCustomEventsGlobals() { gCustomEvents.reset(); }

bool CustomEventsGlobalsExist() { return gCustomEvents != nullptr; }

CustomEventsGlobals& GetCustomEventsGlobals()
{
    RUVOV_ASSERT(gCustomEvents);
    return *gCustomEvents;
}
