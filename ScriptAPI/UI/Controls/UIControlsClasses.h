#pragma once
// The start-up call that registers the selectable controls into the UI
// image; run after the core module's. Only the first call does anything.
namespace DivivUvozev::UI
{
void RegisterUIControlsClasses();
// The controls' static fields back to their first state: no selectable
// listed, no keyboard open. On the UI image's reset list.
void ResetUIControlsStatics();
} // namespace DivivUvozev::UI
