#pragma once
// The shell's download entry points as the engine calls them. The shell
// installs its own at start-up; without them a download ends at once with
// an error.
#include <cstdint>
#include <map>
#include <string>

struct WWWConnectionFunctions
{
    using Headers = std::map<std::string, std::string>;
    // Each begin answers the connection (the shell's delegate), owned by
    // the caller until release.
    void* (*beginGet)(void* udata, const Headers& headers, const char* url) = nullptr;
    void* (*beginPost)(void* udata, const Headers& headers, const char* url, const void* body, int length) = nullptr;
    void (*release)(void* connection) = nullptr;
    const uint8_t* (*dataBytes)(void* connection) = nullptr;
    int (*dataLength)(void* connection) = nullptr;
    const char* (*urlString)(void* connection) = nullptr;
    void (*requestAbort)(void* connection) = nullptr;
    // Delivers the reports waiting for the calling thread's connections, so
    // that a download polled in a loop moves on without the run loop.
    void (*deliverReports)() = nullptr;
};

void SetWWWConnectionFunctions(const WWWConnectionFunctions& functions);
const WWWConnectionFunctions& GetWWWConnectionFunctions();
