#pragma once
// Test support: a whole player run in this process with what it printed to
// the console captured, for tests that read the run's lines afterwards.
#include "Classes/PlayerRun.h"

#include <cstddef>
#include <string>

// The run's exit status; `console` gets its standard output, then its
// standard error, also when the run throws. frameHook (none when empty),
// controllerClassName and the folder the run writes its frames to (none
// when empty) go to the run.
int RunPlayerEngineCapturingConsole(const std::string& bundleFolder, int frames, const std::string& touchesFile,
                                    std::string& console, PlayerFrameHook frameHook = {},
                                    const char* controllerClassName = AppControllerClassName,
                                    const std::string& framesFolder = {});

// How often the text stands in the console, overlapping runs counted.
size_t CountOccurrences(const std::string& console, const std::string& text);

// The run's warning that its stop found script objects still held (a leak),
// "" when there is none.
std::string HeldAtStopWarning(const std::string& console);
