#pragma once
// Console lines of the platform layer, which sits below the engine's log. The
// log installs its sink at start-up so these lines pass through it (and reach
// --log); without a sink they go straight to their stream.

enum class PlatformConsoleStream
{
    kOutput, // standard output
    kError,  // standard error
};

// The one way up from the platform layer's console: receives each formatted
// text and the stream it is meant for.
class PlatformConsoleSink
{
public:
    virtual void Write(PlatformConsoleStream stream, const char* text) = 0;

protected:
    ~PlatformConsoleSink() = default;
};

// Null restores the direct write; an installed sink must outlive its use.
// Safe to call while other threads print.
void SetPlatformConsoleSink(PlatformConsoleSink* sink);

void PlatformConsolePrintf(PlatformConsoleStream stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
