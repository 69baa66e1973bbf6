#pragma once
// The process's command line and option queries. An option is an argument
// "-name" (ASCII case ignored); its values are the arguments after it up to
// the next one that begins with "-". Element 0 is searched like the rest.
#include <string>
#include <vector>

// Keeps the vector itself (not a copy): it must live as long as the process.
void SetupCommandLine(int argc, const char* const* argv);
int GetCommandLineArgumentCount();
const char* const* GetCommandLineArguments();

bool HasCommandLineArgument(const std::string& name);
// The values of the first occurrence; empty when the option is absent.
std::vector<std::string> GetCommandLineValues(const std::string& name);
std::string GetFirstCommandLineValue(const std::string& name);

// False when "-batchmode" or "-automated" was given.
bool IsInteractiveMode();
