#pragma once
// dtContext: the hooks through which navigation reports timing markers to a
// profiler. The crowd calls them only while `markersEnabled` is set.
#include <cstdint>

// Markers the crowd update opens and closes.
constexpr int kDtMarkerProximityGrid = 4;
constexpr int kDtMarkerRequests = 6;

class dtContext
{
public:
    virtual ~dtContext() = default;
    virtual void startTimer(int /*marker*/) {}
    virtual void stopTimer(int /*marker*/) {}

    uint8_t logEnabled = 0;
    uint8_t markersEnabled = 0;
};
