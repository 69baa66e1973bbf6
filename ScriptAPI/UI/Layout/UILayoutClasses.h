#pragma once
// The start-up call that registers the layout groups, the fitters and the
// canvas scaler into the UI image; run after the core module's. Only the
// first call does anything.
namespace DivivUvozev::UI
{
void RegisterUILayoutClasses();
} // namespace DivivUvozev::UI
