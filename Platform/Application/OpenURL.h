#pragma once
// Asking the system to open a URL. This host has no browser or URL
// handlers: the request is recorded (tests read it back) and nothing is run;
// text that is not a URL is ignored, as the phone does.
#include <string>
#include <vector>

void RuvovOpenURL(const char* utf8);

// The URLs asked for so far, oldest first; cleared by the reset.
const std::vector<std::string>& GetOpenedURLs();
void ResetOpenedURLs();
