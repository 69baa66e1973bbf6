#include "Game/Classroom/Testing/ScaledTouches.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

std::string MapTouchPoints(const std::string& text, const std::function<void(double& x, double& y)>& map)
{
    std::istringstream in(text);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind, phase;
        int frame = 0, finger = 0;
        double x = 0, y = 0;
        if (line.rfind("touch ", 0) == 0 && fields >> kind >> frame >> finger >> phase >> x >> y)
        {
            map(x, y);
            out << kind << ' ' << frame << ' ' << finger << ' ' << phase << ' ' << x << ' ' << y << '\n';
        }
        else
            out << line << '\n';
    }
    return out.str();
}

std::string ScaleTouches(const std::string& text, double scale)
{
    return MapTouchPoints(text, [scale](double& x, double& y) {
        x *= scale;
        y *= scale;
    });
}

std::string PackagedTouchesScaled(const std::string& name, double scale)
{
    std::ifstream in(std::string(RUVOV_CONTENT_DIR "/Touches/") + name + ".txt");
    EXPECT_TRUE(in.is_open()) << name;
    return ScaleTouches(std::string(std::istreambuf_iterator<char>(in), {}), scale);
}
