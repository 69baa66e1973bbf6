#pragma once
// Test support: recorded touches given for one screen, played on another of
// the same shape.
#include <string>

// The "touch FRAME FINGER PHASE X Y" lines of text with their points
// multiplied by scale; every other line as it is.
std::string ScaleTouches(const std::string& text, double scale);
// The packaged touch file Content/Touches/<name>.txt, scaled so.
std::string PackagedTouchesScaled(const std::string& name, double scale);
