#pragma once
// The start-up call that registers this module's script classes into the UI
// image; run after the base module's. Only the first call does anything.
namespace DivivUvozev::UI
{
void RegisterUICoreClasses();
} // namespace DivivUvozev::UI
