/*
 * Holds three plain integers, zero until set; Screen::currentResolution returns one by value, so a
 * setter alters only the caller's copy and never the screen.
 */
#pragma once
// DivivUvozev.Resolution: a screen size and refresh rate.
#include <cstdint>

namespace DivivUvozev
{
struct Resolution
{
    int32_t m_Width = 0, m_Height = 0, m_RefreshRate = 0;

    int32_t width() const { return m_Width; }
    void set_width(int32_t value) { m_Width = value; }
    int32_t height() const { return m_Height; }
    void set_height(int32_t value) { m_Height = value; }
    int32_t refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
};
} // namespace DivivUvozev
