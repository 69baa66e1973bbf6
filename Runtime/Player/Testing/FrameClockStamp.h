#pragma once
// Test support for frame-time benchmarks: the calling thread's CPU clock and
// the monotonic wall clock read together at a frame, and the seconds
// between two readings of one clock.
#include <ctime>

struct FrameClockStamp
{
    timespec cpu{}, wall{};
};

inline FrameClockStamp ReadFrameClocks()
{
    FrameClockStamp stamp;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &stamp.cpu);
    clock_gettime(CLOCK_MONOTONIC, &stamp.wall);
    return stamp;
}

inline double SecondsBetween(const timespec& from, const timespec& to)
{
    return double(to.tv_sec - from.tv_sec) + double(to.tv_nsec - from.tv_nsec) * 1e-9;
}
