// Checks the frames a first-gate run wrote: at each moment the touches file
// marks (a popup's button tapped, a store opened, copying begun), the popup
// or HUD of that moment is drawn. For each kind of moment a region of the
// 384 x 512 screen is compared with a reference image of it, cut from a run's
// frames that were looked at, and with the same region before the popup
// came (the room behind it), which it must not look like.
//
//   first_gate_frames FRAMES_DIR TOUCHES.txt EVERY REFERENCES_DIR
//   first_gate_frames --cut FRAME.png KIND REFERENCES_DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <png.h>

#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

namespace
{
struct Region
{
    int x, y, width, height;  // pixels from the top left
};

// A kind of moment: the comment that marks it in the touches file, the
// frames around the marked touch that show it, the region drawn then, and
// how many frames before the touch the room was shown without it (0: not
// compared with the room).
struct Kind
{
    const char* name;
    const char* marker;  // a pattern the comment before the touch holds
    int from, to;        // frames from the marked touch: [from, to)
    Region region;
    int roomBefore;
};

// The frames kept by the bot's waits: the completed popup is tapped 300
// frames after it came, the busted popup's replay over 400 (the time its
// continues are offered online), the new dance's "not now" 180 in; the
// store is open for 60 frames after its button; play goes on long after
// the first copy. The HUD is drawn over each room's wall: one kind a room.
const Kind kKinds[] = {
    {"completed", "won: the completed popup's", -260, 0, {72, 96, 240, 320}, 330},
    {"busted", "busted: the popup's replay button", -400, 0, {72, 96, 240, 320}, 480},
    {"newdance", "a new dance learnt", -120, 0, {32, 48, 320, 160}, 300},
    {"store", "the upgrade store opens with its tutorial", 20, 55, {24, 40, 336, 432}, 5},
    {"hud_reading", "Level (1|4|7|10): copying", 30, 120, {0, 0, 384, 40}, 0},
    {"hud_walking", "Level (2|5|8|11): copying", 30, 120, {0, 0, 384, 40}, 0},
    {"hud_third", "Level (3|6|9): copying", 30, 120, {0, 0, 384, 40}, 0},
};

// Side of the square blocks compared, and how far their mean colours may be
// from the reference's (the texts and numbers in a region change from level
// to level) and must be from the room's.
constexpr int kBlock = 8;
constexpr double kLikeReference = 8;
constexpr double kUnlikeRoom = 12;

struct Marked
{
    const Kind* kind;
    int frame;
};

std::vector<Marked> ReadMarks(const std::string& touches)
{
    std::vector<Marked> marks;
    std::ifstream file(touches);
    std::vector<const Kind*> pending;
    for (std::string line; std::getline(file, line);)
    {
        if (line.rfind("# ", 0) == 0)
        {
            for (const Kind& kind : kKinds)
                if (std::regex_search(line, std::regex(kind.marker)))
                    pending.push_back(&kind);
            continue;
        }
        int frame = 0;
        if (std::sscanf(line.c_str(), "touch %d", &frame) != 1)
            continue;
        for (const Kind* kind : pending)
            marks.push_back({kind, frame});
        pending.clear();
    }
    return marks;
}

std::string FramePath(const std::string& folder, int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frame);
    return folder + "/" + name;
}

// The mean colour of each block of the region, rows top first.
std::vector<double> Blocks(const PlayerFrame& frame, const Region& region)
{
    std::vector<double> means;
    for (int by = 0; by + kBlock <= region.height; by += kBlock)
        for (int bx = 0; bx + kBlock <= region.width; bx += kBlock)
            for (int channel = 0; channel < 3; ++channel)
            {
                double sum = 0;
                for (int y = 0; y < kBlock; ++y)
                    for (int x = 0; x < kBlock; ++x)
                        sum += frame.At(region.x + bx + x, region.y + by + y)[channel];
                means.push_back(sum / (kBlock * kBlock));
            }
    return means;
}

// The mean difference of the blocks' channels.
double Compare(const std::vector<double>& a, const std::vector<double>& b)
{
    double mean = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        mean += std::abs(a[i] - b[i]) / double(a.size());
    return mean;
}

bool ReadRegionOf(const std::string& path, const Region& region, std::vector<double>& blocks)
{
    PlayerFrame frame;
    if (!ReadPlayerFrame(path, frame) || frame.width < region.x + region.width || frame.height < region.y + region.height)
        return false;
    blocks = Blocks(frame, region);
    return true;
}

// The region of a frame as the reference of its kind: a PNG of its own.
int Cut(const std::string& path, const std::string& name, const std::string& references)
{
    for (const Kind& kind : kKinds)
    {
        if (name != kind.name)
            continue;
        PlayerFrame frame;
        if (!ReadPlayerFrame(path, frame))
            return std::fprintf(stderr, "cannot read %s\n", path.c_str()), 1;
        const Region& r = kind.region;
        std::vector<png_byte> rows(size_t(r.width) * size_t(r.height) * 4);
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                for (int c = 0; c < 4; ++c)
                    rows[(size_t(y) * size_t(r.width) + size_t(x)) * 4 + size_t(c)] = frame.At(r.x + x, r.y + y)[c];
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(r.width);
        image.height = png_uint_32(r.height);
        image.format = PNG_FORMAT_RGBA;
        const std::string out = references + "/FirstGate_" + name + ".png";
        if (!png_image_write_to_file(&image, out.c_str(), 0, rows.data(), 0, nullptr))
            return std::fprintf(stderr, "cannot write %s\n", out.c_str()), 1;
        return 0;
    }
    return std::fprintf(stderr, "no kind %s\n", name.c_str()), 1;
}

int Check(const std::string& frames, const std::string& touches, int every, const std::string& references)
{
    std::map<std::string, std::vector<double>> reference;
    for (const Kind& kind : kKinds)
    {
        const Region whole{0, 0, kind.region.width, kind.region.height};
        if (!ReadRegionOf(references + "/FirstGate_" + kind.name + ".png", whole, reference[kind.name]))
            return std::fprintf(stderr, "no reference image of %s in %s\n", kind.name, references.c_str()), 1;
    }
    const std::vector<Marked> marks = ReadMarks(touches);
    std::map<std::string, int> checked;
    int faults = 0;
    for (const Marked& mark : marks)
    {
        const Kind& kind = *mark.kind;
        // The room behind: the last frame written before the popup came.
        const int first = mark.frame + kind.from, room = (mark.frame - kind.roomBefore) / every * every;
        std::vector<double> behind;
        const bool hasRoom = kind.roomBefore > 0 && room >= 0 && ReadRegionOf(FramePath(frames, room), kind.region, behind);
        for (int frame = (first + every - 1) / every * every; frame < mark.frame + kind.to; frame += every)
        {
            std::vector<double> shown;
            if (!ReadRegionOf(FramePath(frames, frame), kind.region, shown))
            {
                std::printf("frame %d: not written (%s)\n", frame, kind.name);
                ++faults;
                continue;
            }
            ++checked[kind.name];
            if (std::getenv("FIRST_GATE_FRAMES_TRACE"))
                std::printf("frame %d %s: %.1f from the reference, %.1f from the room\n", frame, kind.name,
                            Compare(shown, reference[kind.name]), hasRoom ? Compare(shown, behind) : -1.0);
            if (const double like = Compare(shown, reference[kind.name]); like > kLikeReference)
            {
                std::printf("frame %d: the %s region is not like its reference (mean difference %.1f)\n", frame,
                            kind.name, like);
                ++faults;
            }
            if (hasRoom && Compare(shown, behind) < kUnlikeRoom)
            {
                std::printf("frame %d: the %s region is like the room of frame %d behind it\n", frame, kind.name, room);
                ++faults;
            }
        }
    }
    for (const Kind& kind : kKinds)
        if (checked[kind.name] == 0)
        {
            std::printf("no written frame shows the %s moment\n", kind.name);
            ++faults;
        }
    for (const auto& [name, count] : checked)
        std::printf("%s: %d frames checked\n", name.c_str(), count);
    return faults == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--cut")
        return Cut(argv[2], argv[3], argv[4]);
    if (argc == 5)
        return Check(argv[1], argv[2], std::atoi(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: %s FRAMES_DIR TOUCHES.txt EVERY REFERENCES_DIR\n       %s --cut FRAME.png KIND REFERENCES_DIR\n",
                 argv[0], argv[0]);
    return 2;
}
