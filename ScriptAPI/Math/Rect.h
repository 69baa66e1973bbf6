#pragma once
// DivivUvozev.Rect: laid out as the engine's Rectf.
namespace DivivUvozev
{
struct Rect { float m_XMin = 0, m_YMin = 0, m_Width = 0, m_Height = 0; };
} // namespace DivivUvozev
