#include "Classes/Ruvov/HardwareStatistics.h"

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/MD5.h"
#include "Platform/Application/SystemInfo.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/ProcessSettings.h"
#include "Runtime/WWW/WWW.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
constexpr std::string_view kPrefix = RUVOV_HWSTATS_PREFIX;
static_assert(kPrefix.size() == 28, "the report signature prefix is 28 characters");

constexpr const char* kReserved = "@&;:<>=?\"'/\\!#%+";

std::string Decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%i", value);
    return text;
}
} // namespace

const char* GetHardwareStatisticsEndpoint() { return RUVOV_HWSTATS_URL; }
const char* GetHardwareStatisticsPrefix() { return RUVOV_HWSTATS_PREFIX; }

std::string EscapeFormValue(const std::string& text)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (unsigned char byte : text)
    {
        if (byte == ' ')
            escaped += '+';
        else if (byte < 0x20 || byte > 0x7E || std::strchr(kReserved, byte))
        {
            escaped += '%';
            escaped += kDigits[byte >> 4];
            escaped += kDigits[byte & 15];
        }
        else
            escaped += static_cast<char>(byte);
    }
    return escaped;
}

std::string CleanGraphicsVersion(const std::string& version, const std::string& driver)
{
    size_t position = version.find(driver);
    if (position == std::string::npos || position < 2)
        return version;
    std::string cleaned = version;
    cleaned.erase(position - 1, driver.size() + 1);
    return cleaned;
}

int HardwareStatisticsFlags(const HardwareGraphicsCaps& graphics)
{
    int flags = 0x40 | 0x80 | 0x800;
    if (graphics.hasNativeDepthTexture)
        flags |= 0x1000000;
    if (graphics.hasNativeShadowMap)
        flags |= 0x2000000;
    return flags + 0x40000000;
}

std::string BuildHardwareStatisticsBody(const HardwareStatisticsSources& sources)
{
    const HardwareGraphicsCaps& graphics = sources.graphics;
    std::string os, cpu;
    PlatformGetOperatingSystem(os);
    PlatformGetProcessorType(cpu);
    const std::string version = CleanGraphicsVersion(graphics.version, graphics.driver);
    const std::string uuid = RuvovDeviceUniqueIdentifier();
    const std::string signed_ = std::string(kPrefix) + uuid + os + cpu + graphics.renderer + graphics.vendor + version;
    char screen[32];
    std::snprintf(screen, sizeof(screen), "%u x %u", sources.screenWidth, sources.screenHeight);

    std::string body = "os=" + EscapeFormValue(os);
    body += "&cpu=" + EscapeFormValue(cpu);
    body += "&gfxname=" + EscapeFormValue(graphics.renderer);
    body += "&gfxvendor=" + EscapeFormValue(graphics.vendor);
    body += "&gfxversion=" + EscapeFormValue(version);
    body += "&gfxdriver=" + EscapeFormValue(graphics.driver);
    body += "&cpucount=" + Decimal(SystemInfo::GetProcessorCount());
    body += "&ram=" + Decimal(SystemInfo::GetPhysicalMemoryMB());
    body += "&vram=" + Decimal(static_cast<int>(graphics.videoMemoryMB));
    body += "&screen=" + EscapeFormValue(screen);
    body += "&platform=" + Decimal(8);
    body += "&flags=" + Decimal(HardwareStatisticsFlags(graphics));
    body += "&hash=" + MD5HexString(signed_.data(), signed_.size());
    body += "&appId=" + EscapeFormValue(sources.bundleIdentifier);
    body += "&uuid=" + uuid;
    body += "&model=" + std::string(RuvovDeviceModel());
    body += "&ruvov=" + std::string(WWW::kVersion);
    body += "&build=" + (sources.buildVersion.empty() ? std::string("0.0.0") : sources.buildVersion);
    return body;
}

void SendHardwareStatistics(WWW*& pending, const HardwareStatisticsSources& sources)
{
    if (!IsInteractiveMode() || !sources.enableHWStatistics || GetBoolPreference("StatsDone", false))
        return;
    SetBoolPreference("StatsDone", true);
    const std::string body = BuildHardwareStatisticsBody(sources);
    const WWW::Headers headers{{"Content-Type", "application/x-www-form-urlencoded"}};
    const std::string endpoint = sources.endpoint.empty() ? GetHardwareStatisticsEndpoint() : sources.endpoint;
    pending = WWW::Create(endpoint.c_str(), body.data(), static_cast<int>(body.size()), headers, false, false, 0, 0);
}

void ReleaseHardwareStatistics(WWW*& pending)
{
    if (!pending)
        return;
    pending->Release();
    pending = nullptr;
}
