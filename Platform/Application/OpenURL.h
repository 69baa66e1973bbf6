#pragma once
// Asking the system to open a URL. This host has no browser or URL
// handlers: the request is recorded (tests read it back) and nothing is run;
// text that is not a URL is ignored, as the phone does.
#include <mutex>
#include <string>
#include <vector>

void RuvovOpenURL(const char* utf8);
// Whether an installed application handles the URL: its scheme is one of
// the device profile's openable schemes (http and https always are).
bool RuvovCanOpenURL(const char* utf8);

// The URLs asked for so far, oldest first.
const std::vector<std::string>& GetOpenedURLs();

// The record; owned by the platform's services.
struct OpenedURLs
{
    std::mutex lock;
    std::vector<std::string> urls;
};
// The platform services' one (see PlatformServices.h).
OpenedURLs& GetOpenedURLRecord();
