#pragma once
// A group of internal calls that a module above the engine (rendering, UI,
// the shell's plug-ins) adds to the script runtime's registration: the calls'
// registration and their self-test, which names each lookup string that does
// not resolve.
#include <string>
#include <vector>

struct InternalCallArea
{
    void (*registerCalls)();
    std::vector<std::string> (*check)();
};
