/*
 * Keeps one process-wide host pointer, borrowed and null until set.
 */
#include "Classes/ShellHost.h"

namespace
{
ShellHost* gShellHost = nullptr;
} // namespace

ShellHost* GetShellHost() { return gShellHost; }
void SetShellHost(ShellHost* host) { gShellHost = host; }
