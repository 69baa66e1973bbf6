/*
 * Registers a factory for each custom-event adapter under its class name, so that adapters can be
 * created from text. The interstitial and banner adapters of the five networks share one factory
 * template.
 */
#include "Sdk/CustomEvents/ApplovinCustomEvent.h"
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/CustomEvents/FacebookCustomEvent.h"
#include "Sdk/CustomEvents/InmobiCustomEvent.h"
#include "Sdk/CustomEvents/MillennialCustomEvent.h"
#include "Sdk/CustomEvents/StartAppCustomEvent.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

namespace
{
// Adapter needs a default constructor and ZOLTService as a base. It must be created in a
// shared_ptr, because receiver() relies on weak_from_this, which would otherwise be empty.
template <class Adapter>
std::shared_ptr<ZOLTService> MakeCustomEventAdapter()
{
    return std::make_shared<Adapter>();
}
} // namespace

// The names are the mediation settings' contract: exactly these.
void RegisterCustomEventsClasses()
{
    // The compiler does not check that text and type match, so keep each pair in step, including
    // the plural in "FacebookCustomEventBanners".
    RegisterZoltClass("AppLovinCustomEventInter", &MakeCustomEventAdapter<AppLovinCustomEventInter>);
    RegisterZoltClass("AppLovinCustomEventBanner", &MakeCustomEventAdapter<AppLovinCustomEventBanner>);
    RegisterZoltClass("FacebookCustomEventInter", &MakeCustomEventAdapter<FacebookCustomEventInter>);
    RegisterZoltClass("FacebookCustomEventBanners", &MakeCustomEventAdapter<FacebookCustomEventBanners>);
    RegisterZoltClass("InMobiCustomEventInter", &MakeCustomEventAdapter<InMobiCustomEventInter>);
    RegisterZoltClass("InMobiCustomEventBanner", &MakeCustomEventAdapter<InMobiCustomEventBanner>);
    RegisterZoltClass("MillennialCustomEventInter", &MakeCustomEventAdapter<MillennialCustomEventInter>);
    RegisterZoltClass("MillennialCustomEventBanner", &MakeCustomEventAdapter<MillennialCustomEventBanner>);
    RegisterZoltClass("StartAppCustomEventInter", &MakeCustomEventAdapter<StartAppCustomEventInter>);
    RegisterZoltClass("StartAppCustomEventBanner", &MakeCustomEventAdapter<StartAppCustomEventBanner>);
}
