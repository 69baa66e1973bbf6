#pragma once
// The process-wide frame number the player loop increments once per frame;
// the glyph cache compares a glyph's last use with it.
extern int FrameCounter;
