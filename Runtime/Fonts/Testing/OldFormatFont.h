#pragma once
// Test support: a font in the old format, whose negative pixel scale its
// load converts: a scale of -0.5, a line spacing of 6 and one character,
// 'A', five wide.
#include "Runtime/Fonts/Font.h"

inline void MakeOldFormatFont(Font& font)
{
    font.m_PixelScale = -0.5f;
    font.m_LineSpacing = 6;
    CharacterInfo a;
    a.index = 'A';
    a.width = 5;
    font.m_CharacterRects = {a};
}
