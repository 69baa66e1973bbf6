#pragma once
// The start-up call that registers this module's script classes into the UI
// image; run after the base module's. Only the first call does anything.
namespace DivivUvozev::UI
{
void RegisterUICoreClasses();
// This module's static state back to its first state: the layout cache, the
// update and graphic registries, the raycaster's scratch list, the vertex
// list and canvas list pools, the stencil copies and the tracked fonts.
void ResetUICoreStatics();
} // namespace DivivUvozev::UI
