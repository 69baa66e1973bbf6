#pragma once
// The once-per-installation report of the device's hardware and graphics to
// the statistics service: one form POST through the engine's WWW, whose
// answer is never read. The preference "StatsDone" is set before sending,
// so a failed report is never retried.
#include <string>

class WWW;

// What the report reads of the graphics device.
struct HardwareGraphicsCaps
{
    std::string renderer;
    std::string vendor;
    std::string version;
    std::string driver;
    float videoMemoryMB = 0.0f;
    bool hasNativeDepthTexture = false;
    bool hasNativeShadowMap = false;
};

// What the report reads of the settings and the screen.
struct HardwareStatisticsSources
{
    HardwareGraphicsCaps graphics;
    bool enableHWStatistics = true;
    std::string bundleIdentifier;
    // Empty when there are no build settings: "0.0.0" is sent.
    std::string buildVersion;
    unsigned screenWidth = 0;
    unsigned screenHeight = 0;
    // The build's statistics endpoint unless a test points elsewhere.
    std::string endpoint;
};

// The build settings (RUVOV_HWSTATS_URL, RUVOV_HWSTATS_PREFIX).
const char* GetHardwareStatisticsEndpoint();
const char* GetHardwareStatisticsPrefix();

// Sends the report when the engine runs interactively, the setting is on
// and "StatsDone" is not yes; stores the request in pending then.
void SendHardwareStatistics(WWW*& pending, const HardwareStatisticsSources& sources);
void ReleaseHardwareStatistics(WWW*& pending);

// The form fields: the body in its fixed order, escaped where it must be.
std::string BuildHardwareStatisticsBody(const HardwareStatisticsSources& sources);
// Space to "+"; control bytes, bytes above 0x7E and @&;:<>=?"'/\!#%+ to
// "%" and two lower-case hex digits; every other byte as it is.
std::string EscapeFormValue(const std::string& text);
// Removes the driver text and the character before it from the version
// when the driver is found at position 2 or later.
std::string CleanGraphicsVersion(const std::string& version, const std::string& driver);
int HardwareStatisticsFlags(const HardwareGraphicsCaps& graphics);
