/*
 * Turns a light's request into a shadow map size, estimates its bytes, shrinks it to a memory
 * budget and cuts the shadow range into cascade slices. The functions share no state: the size
 * from CalculateShadowMapSize and the budget from ShadowMapBudgetKB both go into
 * FitShadowMapToBudget, which changes width and height in place.
 */
#include "Runtime/Camera/RenderLoops/ShadowMapSize.h"

#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>

namespace
{
constexpr int kSpot = 0, kDirectional = 1, kPoint = 2;

int NextPowerOfTwoSize(int value)
{
    int size = 1;
    while (size < value && size < (1 << 30))
        size <<= 1;
    return size;
}

// The minimum below it, else the smaller of the size and the device-limited maximum.
int ClampShadowSize(int size, int minimum, int maximum) { return size < minimum ? minimum : std::min(size, maximum); }
} // namespace

bool CalculateShadowMapSize(const ShadowMapSizeRequest& request, int& width, int& height)
{
    const bool bigMemory = request.videoMemoryMB >= 480.0f;
    const float rectPixels = std::max(request.rectWidth * request.viewportWidth, request.rectHeight * request.viewportHeight);
    int size = 128;
    switch (request.lightType)
    {
    case kDirectional:
    {
        const int screen = int(std::max(request.viewportWidth, request.viewportHeight));
        // A 1920 wide view gives 7296, rounded up to 8192; shift 0 is then cut to 4096 on a
        // large-memory device, while shift 3 gives 1024.
        const int s = NextPowerOfTwoSize(int(float(screen) * 3.8f)) >> request.resolutionShift;
        size = ClampShadowSize(s, 32, std::min(bigMemory ? 4096 : 2048, request.maxRenderTextureSize));
        break;
    }
    case kSpot:
    {
        const int s = NextPowerOfTwoSize(int(2.0f * rectPixels)) >> request.resolutionShift;
        size = ClampShadowSize(s, 16, std::min(bigMemory ? 2048 : 1024, request.maxRenderTextureSize));
        break;
    }
    case kPoint:
    {
        if (!request.renderToCubemap)
            return false;
        const int s = NextPowerOfTwoSize(int(rectPixels)) >> request.resolutionShift;
        size = ClampShadowSize(s, 16, std::min(bigMemory ? 1024 : 512, request.maxCubeMapSize));
        break;
    }
    default:
        break;
    }
    width = size;
    // Two cascades lie side by side, so half the height keeps their tiles square: 4096 x 2048
    // holds two of 2048.
    height = request.cascadeCount == 2 ? size / 2 : size;
    return true;
}

std::int64_t EstimateShadowMapBytes(int width, int height, int colorFormat, bool cube)
{
    const std::int64_t pixels = std::int64_t(width) * height;
    const std::int64_t color = GetRenderTextureColorBytes(colorFormat) * pixels * (cube ? 6 : 1);
    return color + 2 * pixels * (cube ? 6 : 1);
}

bool FitShadowMapToBudget(int& width, int& height, int colorFormat, bool cube, int budgetKB)
{
    while (EstimateShadowMapBytes(width, height, colorFormat, cube) / 1024 >= budgetKB)
    {
        // A side below 10 halves to 4 at most, so this exit always ends in false. It also ends the
        // loop for a zero or negative budget, which no estimate can get below.
        const bool last = width < 10 || height < 10;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    return width >= 5 && height >= 5;
}

int ShadowMapBudgetKB(float videoMemoryMB, std::int64_t usedBytes)
{
    const std::int64_t usedKB = usedBytes / 1024;
    // Negative once the used bytes exceed the video memory, and then no map fits.
    return int(0.3f * float(std::int64_t(int(videoMemoryMB * 1024.0f)) - usedKB));
}

void CalculateShadowSplits(float zNear, float zFar, int count, float distances[5], float fractions[5])
{
    distances[0] = zNear;
    fractions[0] = 0.0f;
    distances[count] = zFar;
    fractions[count] = 1.0f;
    if (count == 4)
    {
        // Steps of 1/15, 3/15 and 7/15 make each slice twice as deep as the one before: 0 to 150
        // splits at 10, 30 and 70.
        fractions[1] = 0.06666667f;
        fractions[2] = 0.2f;
        fractions[3] = 0.46666667f;
    }
    else if (count == 2)
        fractions[1] = 0.33333334f;
    for (int i = 1; i < count; ++i)
        distances[i] = zNear + (zFar - zNear) * fractions[i];
}
