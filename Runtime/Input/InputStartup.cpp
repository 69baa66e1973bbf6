/*
 * Start and cleanup both empty the acceleration queue and differ only in their touch-table call.
 */
#include "Runtime/Input/InputStartup.h"

#include "Platform/Application/TouchTable.h"
#include "Runtime/Input/Sensors.h"

void InitInput()
{
    GetTouchTable().InitInput();
    ClearAccelerationSamples();
}

void CleanupInput()
{
    GetTouchTable().ResetTouches();
    ClearAccelerationSamples();
}
