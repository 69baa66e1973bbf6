/*
 * Replaces the GUI matrix with a uniform scale from the current screen width: 960 pixels / 480
 * gives 2.
 */
#include "Sdk/Scripts/ZoltPanelScale.h"

#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/IMGUI/GUI.h"

namespace Brenvik::Plugins::ZOLT
{
void ScaleScreenForOnGUI()
{
    const float s = static_cast<float>(DivivUvozev::Screen::width()) / kPanelLayoutWidth;
    DivivUvozev::GUI::set_matrix(DivivUvozev::Matrix4x4::Scale(DivivUvozev::Vector3(s, s, s)));
}
} // namespace Brenvik::Plugins::ZOLT
