/*
 * Opens a movie folder in stages: the JSON is parsed and range-checked, the frame count is derived
 * from it, and each expected frame's PNG header is compared with the declared size. Pixels are
 * decoded only later, one frame per ReadFrame call, so damage beyond a header shows up there and
 * not in Open. Apart from ReadPNGSize, which only returns false, failures leave their reason in
 * the caller's error string.
 */
#include "Platform/Media/MovieAsset.h"

#include <nlohmann/json.hpp>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
bool ReadMovieNumber(const nlohmann::json& object, const char* key, double& into, std::string& error)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_number())
    {
        error = std::string("\"") + key + "\" is missing or not a number";
        return false;
    }
    into = found->get<double>();
    return true;
}

// The whole-number test makes the later casts to int exact: 640.0 passes, 640.5 does not.
bool IsMovieSide(double side) { return side >= 1 && side <= kMaxPixelBufferSide && side == std::floor(side); }
} // namespace

bool ParseMovieDescription(std::string_view text, MovieDescription& description, std::string& error)
{
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object, so it takes the same error path as a valid array or number.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object())
    {
        error = "movie.json is not a JSON object";
        return false;
    }
    double width = 0, height = 0;
    // Filled locally and copied out at the end, so a failure leaves the caller's description
    // untouched.
    MovieDescription parsed;
    if (!ReadMovieNumber(object, "width", width, error) || !ReadMovieNumber(object, "height", height, error) ||
        !ReadMovieNumber(object, "frameRate", parsed.frameRate, error) ||
        !ReadMovieNumber(object, "duration", parsed.duration, error))
        return false;
    if (!IsMovieSide(width) || !IsMovieSide(height))
    {
        error = "the frame size is not a whole number of pixels from 1 to " + std::to_string(kMaxPixelBufferSide);
        return false;
    }
    // Written as negated comparisons so that a NaN would fail as well. The limit on the product
    // also keeps the frame count within an int.
    if (!(parsed.frameRate > 0) || !(parsed.duration > 0) ||
        !(parsed.frameRate * parsed.duration <= double(kMaxMovieFrames)))
    {
        error = "the frame rate and the duration must be above 0, with at most " + std::to_string(kMaxMovieFrames) +
                " frames";
        return false;
    }
    parsed.width = int(width);
    parsed.height = int(height);
    description = parsed;
    return true;
}

// Expects a description that passed ParseMovieDescription. A partial last frame counts as one:
// 0.25 s at 10 fps is 2.5, so 3 frames.
int MovieFrameCount(const MovieDescription& description)
{
    // A hair below whole numbers so that 2 s at 30 fps is 60 frames, not 61.
    return std::max(1, int(std::ceil(description.duration * description.frameRate - 1e-6)));
}

// Five digits is a minimum width: index 7 gives "frame-00007.png" and index 100000 gives
// "frame-100000.png".
std::string MovieFrameFileName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", index);
    return name;
}

bool ReadPNGSize(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    // The 8-byte signature, a 4-byte chunk length, the type "IHDR" at 12, then the width at 16 and
    // the height at 20. A file shorter than these 24 bytes fails the read.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || png_sig_cmp(header, 0, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    // PNG integers are big-endian: bytes 00 00 02 80 make 640.
    auto word = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 | std::uint32_t(header[at + 2]) << 8 |
               header[at + 3];
    };
    // Compared while still unsigned, so a huge value cannot turn negative in the conversion to
    // int.
    if (word(16) > std::uint32_t(kMaxPixelBufferSide) || word(20) > std::uint32_t(kMaxPixelBufferSide))
        return false;
    width = int(word(16));
    height = int(word(20));
    return true;
}

std::shared_ptr<const MovieAsset> MovieAsset::Open(const std::string& folder, std::string& error)
{
    std::ifstream in(folder + "/movie.json", std::ios::binary);
    if (!in)
    {
        error = "no movie.json in " + folder;
        return nullptr;
    }
    auto asset = std::make_shared<MovieAsset>();
    asset->m_Folder = folder;
    const std::string text(std::istreambuf_iterator<char>(in), {});
    if (!ParseMovieDescription(text, asset->m_Description, error))
    {
        error = folder + "/movie.json: " + error;
        return nullptr;
    }
    asset->m_FrameCount = MovieFrameCount(asset->m_Description);
    for (int i = 0; i < asset->m_FrameCount; ++i)
    {
        const std::string path = folder + "/" + MovieFrameFileName(i);
        int width = 0, height = 0;
        if (!ReadPNGSize(path, width, height))
        {
            error = "frame missing or not a PNG file: " + path;
            return nullptr;
        }
        if (width != asset->m_Description.width || height != asset->m_Description.height)
        {
            error = "frame of another size (" + std::to_string(width) + "x" + std::to_string(height) +
                    ") than the movie's: " + path;
            return nullptr;
        }
    }
    return asset;
}

MediaTime MovieAsset::FrameTime(int index) const
{
    // Computed from the index each time, so rounding does not build up: at 7 fps frame 1 is 85.7
    // units, stored as 86, and frame 7 is exactly 600.
    return MediaTime::FromSeconds(double(index) / m_Description.frameRate, kMovieTimescale);
}

PixelBufferRef MovieAsset::ReadFrame(int index, std::string& error) const
{
    const std::string path = m_Folder + "/" + MovieFrameFileName(index);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
    {
        error = path + ": " + image.message;
        return nullptr;
    }
    // The file may have changed since Open. The buffer below is sized from the description, so the
    // image must match it before decoding.
    if (int(image.width) != m_Description.width || int(image.height) != m_Description.height)
    {
        png_image_free(&image);
        error = "frame of another size than the movie's: " + path;
        return nullptr;
    }
    image.format = PNG_FORMAT_BGRA;
    PixelBufferRef frame = CreatePixelBuffer(m_Description.width, m_Description.height);
    // The stride counts components, one byte each in this format, so bytesPerRow fits; a positive
    // stride puts the top row first.
    if (!frame || !png_image_finish_read(&image, nullptr, frame->bytes.data(), png_int_32(frame->bytesPerRow), nullptr))
    {
        error = path + ": " + image.message;
        // Needed when no buffer could be made, since the read that would release libpng's state
        // was then not run.
        png_image_free(&image);
        return nullptr;
    }
    return frame;
}
