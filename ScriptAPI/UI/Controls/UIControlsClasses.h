#pragma once
// The start-up call that registers the selectable controls into the UI
// image; run after the core module's. Only the first call does anything.
namespace DivivUvozev::UI
{
void RegisterUIControlsClasses();
} // namespace DivivUvozev::UI
