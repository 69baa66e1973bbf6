/*
 * Collects the internal call slots behind the engine clocks into one list, and gives the script
 * runtime the names of six of the accessors. The clock values themselves are read inline through
 * the same slots, so no clock code runs here.
 */
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using namespace TimeCalls;
// Holds the addresses of the slots, not copies, so these are the same objects the inline members
// call. A slot added to TimeCalls needs an entry here too.
InternalCallSlot* const kTimeSlots[] = {&getTime, &getDeltaTime, &getSmoothDeltaTime, &getFixedTime, &getFixedDeltaTime,
                                        &getUnscaledTime, &getUnscaledDeltaTime, &getRealtimeSinceStartup,
                                        &getTimeScale, &setTimeScale, &getFrameCount, &setCaptureFramerate};
} // namespace

InternalCallList TimeInternalCalls() { return kTimeSlots; }

void Time::DescribeScriptClass(ScriptRuntime::ClassBuilder<Time>& b)
{
    b.Name("DivivUvozev", "Time")
        .Method<&Time::time>("get_time")
        .Method<&Time::deltaTime>("get_deltaTime")
        .Method<&Time::fixedDeltaTime>("get_fixedDeltaTime")
        .Method<&Time::timeScale>("get_timeScale")
        .Method<&Time::set_timeScale>("set_timeScale")
        .Method<&Time::frameCount>("get_frameCount");
}
} // namespace DivivUvozev
