#include "Runtime/Base/CommandLine.h"

#include "Runtime/Base/StringUtility.h"

namespace
{
int gArgc = 0;
const char* const* gArgv = nullptr;
bool gBatchMode = false;
bool gAutomatedMode = false;

bool IsOption(const char* argument, const std::string& name)
{
    return argument && argument[0] == '-' && StrICmp(argument + 1, name) == 0;
}
} // namespace

void SetupCommandLine(int argc, const char* const* argv)
{
    gArgc = argv ? argc : 0;
    gArgv = argv;
    gBatchMode = HasCommandLineArgument("batchmode");
    gAutomatedMode = HasCommandLineArgument("automated");
}

int GetCommandLineArgumentCount() { return gArgc; }
const char* const* GetCommandLineArguments() { return gArgv; }

bool HasCommandLineArgument(const std::string& name)
{
    for (int i = 0; i < gArgc; ++i)
        if (IsOption(gArgv[i], name))
            return true;
    return false;
}

std::vector<std::string> GetCommandLineValues(const std::string& name)
{
    std::vector<std::string> values;
    values.reserve(gArgc);
    bool found = false;
    for (int i = 0; i < gArgc; ++i)
    {
        const char* argument = gArgv[i] ? gArgv[i] : "";
        if (!found)
            found = IsOption(argument, name);
        else if (argument[0] == '-')
            break;
        else
            values.emplace_back(argument);
    }
    return values;
}

std::string GetFirstCommandLineValue(const std::string& name)
{
    std::vector<std::string> values = GetCommandLineValues(name);
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveMode() { return !gBatchMode && !gAutomatedMode; }
