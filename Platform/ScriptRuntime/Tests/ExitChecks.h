#pragma once
// Checks for a test body run in a process of its own (a death test): each
// failed check adds a line, and the process's exit code says whether any did.
#include <cstdio>
#include <cstdlib>
#include <string>

struct ExitChecks
{
    std::string failures;
    void operator()(bool ok, const char* what)
    {
        if (!ok)
            failures += std::string(what) + "\n";
    }
    [[noreturn]] void Exit() const
    {
        std::fputs(failures.c_str(), stderr);
        std::exit(failures.empty() ? 0 : 1);
    }
};
