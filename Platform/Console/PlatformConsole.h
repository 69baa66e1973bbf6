#pragma once
// Console lines of the platform layer, which sits below the engine's log. The
// log installs a sink at start-up so these lines pass through it (and reach
// --log); without a sink they go straight to their stream.

enum class PlatformConsoleStream
{
    kOutput, // standard output
    kError,  // standard error
};

// Receives one formatted text and the stream it is meant for.
using PlatformConsoleSink = void (*)(PlatformConsoleStream stream, const char* text);

// Null restores the direct write. Safe to call while other threads print.
void SetPlatformConsoleSink(PlatformConsoleSink sink);

void PlatformConsolePrintf(PlatformConsoleStream stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
