#pragma once
// DivivUvozev.UI.CanvasUpdate: the stage a rebuild runs. The first three make
// the layout pass, the next two the graphic pass.
#include <cstdint>

namespace DivivUvozev::UI
{
enum class CanvasUpdate : int32_t
{
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5,
};
} // namespace DivivUvozev::UI
