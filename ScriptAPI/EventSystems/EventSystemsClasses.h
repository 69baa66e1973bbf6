#pragma once
// Registers the event system's classes into the UI image; run after
// RegisterUIBaseClasses and before RegisterUICoreClasses (only the first call
// does anything).
namespace DivivUvozev::EventSystems
{
void RegisterEventSystemsClasses();
// The event system's static fields back to their first state: no current
// event system, no raycaster listed. On the UI image's reset list.
void ResetEventSystemsStatics();
} // namespace DivivUvozev::EventSystems
