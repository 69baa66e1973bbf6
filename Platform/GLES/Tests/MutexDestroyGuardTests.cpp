#include "Platform/GLES/MutexDestroyGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <dlfcn.h>
#include <pthread.h>
#include <string>
#include <thread>

namespace
{
// What the rasteriser does to one of its fences: a thread still holds the
// fence's mutex for a moment after the fence reads as done, and another
// thread destroys it then.
TEST(MutexDestroyGuard, DestroyWaitsForTheHolderOnAnotherThread)
{
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    std::atomic<bool> locked{false}, released{false};
    std::thread holder([&] {
        pthread_mutex_lock(&mutex);
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        released = true;
        pthread_mutex_unlock(&mutex);
    });
    while (!locked)
        std::this_thread::yield();
    const int waitedBefore = CountMutexDestroysThatWaited();

    EXPECT_EQ(0, pthread_mutex_destroy(&mutex));
    EXPECT_TRUE(released) << "destroyed while the other thread still held it";
    EXPECT_EQ(waitedBefore + 1, CountMutexDestroysThatWaited());
    holder.join();
}

struct CallerCase
{
    const char* name;
    int type;
    bool heldByCaller;
    int result; // the C library's answer
};

class MutexDestroyGuardCaller : public ::testing::TestWithParam<CallerCase>
{
};

// Nobody else holds it: destroyed at once, with the library's answer, never
// blocking on the caller's own lock.
TEST_P(MutexDestroyGuardCaller, DestroysAtOnce)
{
    const CallerCase& c = GetParam();
#if defined(__SANITIZE_THREAD__)
    // The sanitizer stands between this guard and the library, and reports
    // the destroy of a held mutex these cases make on purpose.
    if (c.heldByCaller)
        GTEST_SKIP() << "the thread sanitizer reports a held mutex's destroy itself";
#endif
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, c.type);
    pthread_mutex_t mutex;
    pthread_mutex_init(&mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
    if (c.heldByCaller)
        pthread_mutex_lock(&mutex);
    const int waitedBefore = CountMutexDestroysThatWaited();

    EXPECT_EQ(c.result, pthread_mutex_destroy(&mutex));
    EXPECT_EQ(waitedBefore, CountMutexDestroysThatWaited());
    if (c.result == EBUSY)
    {
        pthread_mutex_unlock(&mutex);
        EXPECT_EQ(0, pthread_mutex_destroy(&mutex));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MutexDestroyGuardCaller,
                         ::testing::Values(CallerCase{"Free", PTHREAD_MUTEX_NORMAL, false, 0},
                                           CallerCase{"HeldNormal", PTHREAD_MUTEX_NORMAL, true, EBUSY},
                                           CallerCase{"HeldErrorCheck", PTHREAD_MUTEX_ERRORCHECK, true, EBUSY},
                                           CallerCase{"HeldRecursive", PTHREAD_MUTEX_RECURSIVE, true, EBUSY}),
                         [](const auto& info) { return std::string(info.param.name); });

// Libraries loaded at run time look the name up in the global scope: they
// must find the program's function, not the C library's.
TEST(MutexDestroyGuard, LibrariesLoadedLaterBindToIt)
{
    EXPECT_EQ(reinterpret_cast<void*>(&pthread_mutex_destroy), dlsym(RTLD_DEFAULT, "pthread_mutex_destroy"));
}
} // namespace
