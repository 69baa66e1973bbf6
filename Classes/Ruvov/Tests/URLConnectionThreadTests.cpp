// Connections made on a thread that ends before it delivers their reports.
#include "Classes/Ruvov/URLConnection.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// What this checks shows under the leak check (./build.sh sanitize): a
// report still queued for an ended thread must not keep the thread's queue,
// the report and the connection's state alive in a cycle nothing frees.
TEST(URLConnectionThread, ReportsQueuedForAnEndedThreadAreFreedWithIt)
{
    std::thread owner([] {
        URLConnectionDelegate delegate;
        URLRequest request;
        // Refused at once: the failure is queued for this thread's next delivery.
        request.url = "http://ended-thread.classroom.invalid/";
        URLConnection connection(request, &delegate);
        // The thread ends with the report undelivered.
    });
    owner.join();
}
} // namespace
