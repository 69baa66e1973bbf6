#pragma once
// The platform layer's process state, owned by one object: the log's routing,
// the command line, the assertion handler, the up-call table, the base
// folder, the copy buffer and the runtime initialize/cleanup table. It comes
// before everything that logs or registers, so it is made on first use
// (static initialisation registers into its table, and a line may be logged
// before main) and RuntimeInitialize starts it as its first step. It is never
// destroyed: a static object's destructor may still log at exit. Each part's
// accessor stays in its own file and reaches the state here.
#include "Platform/Console/PlatformConsole.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"

#include <atomic>
#include <cstdio>
#include <string>

// The platform layer's console lines, printed as the log's own (Log.cpp).
class LogConsoleSink final : public PlatformConsoleSink
{
public:
    void Write(PlatformConsoleStream stream, const char* text) override;
};

// Published as atomics: the main thread swaps them while other threads log.
struct LogRouting
{
    std::atomic<LogStackTraceProvider> stackTraceProvider{nullptr};
    // Read only while stackTraceProvider holds the view kind's stand-in.
    std::atomic<LogStackTraceViewProvider> stackTraceViewProvider{nullptr};
    std::atomic<ScriptLogCallback> scriptLogCallback{nullptr};
    std::atomic<bool> scriptLogCallbackThreadSafe{false};
    std::atomic<ConsoleOutputHook> consoleOutputHook{nullptr};
    // The text path and the hook it belongs to; used only while that hook is set.
    std::atomic<ConsoleTextHook> consoleTextHook{nullptr};
    std::atomic<ConsoleOutputHook> consoleTextHookOwner{nullptr};
    // The same for the path of the log's lines.
    std::atomic<ConsoleLineHook> consoleLineHook{nullptr};
    std::atomic<ConsoleOutputHook> consoleLineHookOwner{nullptr};
    std::atomic<FILE*> consoleStream{nullptr};
    LogConsoleSink platformConsoleSink;
};

// The vector itself, not a copy: it lives as long as the process.
struct CommandLineState
{
    int argc = 0;
    const char* const* argv = nullptr;
    bool batchMode = false;
    bool automatedMode = false;
};

// The folder relative paths are read from; any thread asks.
struct BaseDirectoryState
{
    Mutex mutex;
    std::string directory;
};

struct BaseServices
{
    RuntimeInitializeAndCleanupTable runtimeTable;
    LogRouting log;
    std::atomic<AssertionHandler> assertionHandler{nullptr};
    CommandLineState commandLine;
    BaseHooks hooks;
    BaseDirectoryState baseDirectory;
    std::string copyBuffer;
};

// Makes the services when they are not there yet.
BaseServices& GetBaseServices();
inline void StartBaseServices() { GetBaseServices(); }
