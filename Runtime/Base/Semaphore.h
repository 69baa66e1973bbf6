#pragma once
// Counting semaphore, initial count 0, first-in-first-out wake-up.
// Failures are logged and the call returns as if it had succeeded.
#include <semaphore.h>

class Semaphore
{
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();
    void WaitForSignal();

private:
    sem_t m_Semaphore;
};

// Logs "Failed to <action> a semaphore (errno:<error>)" at the given line.
void ReportSemaphoreFailure(const char* action, int error, int line);
