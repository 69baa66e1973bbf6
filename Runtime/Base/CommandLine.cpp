#include "Runtime/Base/CommandLine.h"

#include "Runtime/Base/BaseServices.h"
#include "Runtime/Base/StringUtility.h"

namespace
{
CommandLineState& State() { return GetBaseServices().commandLine; }

bool IsOption(const char* argument, const std::string& name)
{
    return argument && argument[0] == '-' && StrICmp(argument + 1, name) == 0;
}
} // namespace

void SetupCommandLine(int argc, const char* const* argv)
{
    CommandLineState& state = State();
    state.argc = argv ? argc : 0;
    state.argv = argv;
    state.batchMode = HasCommandLineArgument("batchmode");
    state.automatedMode = HasCommandLineArgument("automated");
}

int GetCommandLineArgumentCount() { return State().argc; }
const char* const* GetCommandLineArguments() { return State().argv; }

bool HasCommandLineArgument(const std::string& name)
{
    const CommandLineState& state = State();
    for (int i = 0; i < state.argc; ++i)
        if (IsOption(state.argv[i], name))
            return true;
    return false;
}

std::vector<std::string> GetCommandLineValues(const std::string& name)
{
    const CommandLineState& state = State();
    std::vector<std::string> values;
    values.reserve(state.argc);
    bool found = false;
    for (int i = 0; i < state.argc; ++i)
    {
        const char* argument = state.argv[i] ? state.argv[i] : "";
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

bool IsInteractiveMode() { return !State().batchMode && !State().automatedMode; }
