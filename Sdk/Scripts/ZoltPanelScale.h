#pragma once
// The debug panels lay out in a 480-unit-wide space: the GUI matrix scales
// it to the screen's width, the same on both axes.
namespace Brenvik::Plugins::ZOLT
{
inline constexpr float kPanelLayoutWidth = 480;
void ScaleScreenForOnGUI();
} // namespace Brenvik::Plugins::ZOLT
