#pragma once
// Seconds since the first call, from the monotonic clock; any thread.
double GetTimeSinceStartup();
