#pragma once
// Registers the event system's classes into the UI image; run after
// RegisterUIBaseClasses and before RegisterUICoreClasses (only the first call
// does anything).
namespace DivivUvozev::EventSystems
{
void RegisterEventSystemsClasses();
} // namespace DivivUvozev::EventSystems
