#include "Game/Classroom/Testing/ScaledTouches.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

std::string ScaleTouches(const std::string& text, double scale)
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
            out << kind << ' ' << frame << ' ' << finger << ' ' << phase << ' ' << x * scale << ' ' << y * scale
                << '\n';
        else
            out << line << '\n';
    }
    return out.str();
}

std::string PackagedTouchesScaled(const std::string& name, double scale)
{
    std::ifstream in(std::string(RUVOV_CONTENT_DIR "/Touches/") + name + ".txt");
    EXPECT_TRUE(in.is_open()) << name;
    return ScaleTouches(std::string(std::istreambuf_iterator<char>(in), {}), scale);
}
