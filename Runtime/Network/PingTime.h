#pragma once
// One ICMP round-trip measurement, shared by the main thread and the ping
// thread; the mutex guards time, done and the address text. Reference
// counted: the last Release frees it.
#include <string>

#include "Runtime/Base/Mutex.h"

struct PingTime
{
    int time = -1; // milliseconds; -1 until measured or after a failure
    bool done = false;
    int referenceCount = 1;
    Mutex mutex;
    std::string ip;

    static PingTime* Create(const std::string& address);
    void Retain();
    void Release();
    std::string GetIP();
    // Time and done under the mutex.
    void Get(int& timeMS, bool& isDone);
};

// The ping thread's entry: one echo request to the record's address, one
// second to answer. Releases the record.
void* SendICMPPing(void* pingTime);

// The Internet checksum: ones'-complement sum of 16-bit words (a trailing
// odd byte added as is), complemented.
unsigned short ICMPChecksum(const unsigned char* bytes, int length);
