#pragma once
// Capturing the finished frame into a PNG file (RGB, no alpha), at the
// window's size or enlarged by an integer super-size factor. A request waits
// in the pending slot; the shell's present step runs UpdateCaptureScreenshot.
// Capture runs on the main thread; encoding and writing run on one save
// thread, one file at a time.
#include <cstdint>
#include <string>

// The pending request: a path allocated with malloc (released with free after
// the capture; null when nothing is pending) and the super size (below 2: a
// plain capture). Main thread.
extern char* gCaptureScreenshotPath;
extern int32_t gCaptureScreenshotSuperSize;

// Pixels owned through malloc/free; 4 (RGBA32) or 3 (RGB24) bytes per pixel,
// rows in the order the device returns them.
struct ScreenshotImage
{
    int width = 0;
    int height = 0;
    int bytesPerPixel = 4;
    uint8_t* pixels = nullptr;
};

// False, with nothing allocated, when the size is not positive, its byte count
// does not fit a 32-bit int or memory runs out.
bool AllocateScreenshotImage(ScreenshotImage& image, int64_t width, int64_t height);
void FreeScreenshotImage(ScreenshotImage& image);
// RGBA32 to RGB24 in place; nothing when already RGB24.
void ReformatScreenshotToRGB24(ScreenshotImage& image);
// Encodes an RGB24 image as PNG and writes the file.
bool ConvertImageToPNGFile(const ScreenshotImage& image, const std::string& path);

// What the capture needs of the renderer; filled by the render manager's and
// cameras' modules. Without a window rectangle nothing can be captured.
struct ScreenshotServices
{
    bool (*getWindowRect)(float& x, float& y, float& width, float& height) = nullptr;
    // Renders the frame again: cameras, GUI repaint, overlay canvases.
    void (*renderFrame)() = nullptr;
    // Super-sized captures: saves and adjusts the cameras and textures for
    // factor s, sets the sub-pixel offset of tile (row b, column d), restores.
    void (*beginSuperSize)(int s) = nullptr;
    void (*setTileOffset)(int b, int d, int s) = nullptr;
    void (*endSuperSize)() = nullptr;
};
ScreenshotServices& GetScreenshotServices();

// For the cameras' module during a super-sized capture: shifts a column-major
// projection matrix by tile (row b, column d)'s sub-pixel offset for a camera
// of cw x ch pixels: an orthographic one in its translation (12, 13,
// subtracted), a perspective one in elements 8 and 9 (added).
void OffsetProjectionForTile(float matrix[16], bool orthographic, int b, int d, int s, float cw, float ch);
// What a super-sized capture adds to the mip bias of textures with mip maps.
float SuperSizeMipBiasOffset(int s);

bool IsCaptureScreenshotRequested();
void UpdateCaptureScreenshot();
// Returns when no save is running.
void WaitForScreenshotSaveThread();
