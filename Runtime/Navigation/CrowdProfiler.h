#pragma once
// The context every crowd update gets: markers switched on, nothing measured.
#include "Runtime/Navigation/Core/NavContext.h"

class CrowdProfiler : public dtContext
{
public:
    CrowdProfiler()
    {
        logEnabled = 1;
        markersEnabled = 1;
    }
    void startTimer(int) override {}
    void stopTimer(int) override {}
    int getAccumulatedTime(int) const { return -1; }
};
