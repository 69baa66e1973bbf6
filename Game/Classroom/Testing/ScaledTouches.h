#pragma once
// Test support: recorded touches given for one screen, played on another.
#include <functional>
#include <string>

// The "touch FRAME FINGER PHASE X Y" lines of text with each point carried
// through map; every other line as it is.
std::string MapTouchPoints(const std::string& text, const std::function<void(double& x, double& y)>& map);
// The touch lines' points multiplied by scale: the same picture on a screen
// of the same shape.
std::string ScaleTouches(const std::string& text, double scale);
// The packaged touch file Content/Touches/<name>.txt, scaled so.
std::string PackagedTouchesScaled(const std::string& name, double scale);
