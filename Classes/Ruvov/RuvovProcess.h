#pragma once
// What native plug-ins register, set and send through this module: the
// shell classes by name, the connections' class-level settings, and the
// queue of messages to the game's scripts. Plug-ins use them at load time,
// before the shell starts, and from any thread until exit, so they are made
// on first use and never destroyed. (The URL transfer thread is apart: it
// is started by the first connection and joined at exit.)
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Classes/Ruvov/ShellClasses.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct ShellClassRegistry
{
    std::mutex mutex; // guards classes
    std::map<std::string, ShellClass> classes;
};

// Which delegate and provider classes a new connection is made with, and
// the provider made from the latter (made again after each start).
struct WWWConnectionSettings
{
    static constexpr const char* kDefaultDelegateClass = "RuvovWWWConnectionDelegate";
    static constexpr const char* kDefaultProviderClass = "RuvovWWWRequestDefaultProvider";

    std::mutex mutex; // guards the members below
    std::string delegateClassName = kDefaultDelegateClass;
    std::string providerClassName = kDefaultProviderClass;
    std::unique_ptr<ShellObject> provider;
};

struct RuvovProcess
{
    ShellClassRegistry shellClasses;
    WWWConnectionSettings connections;
    PluginMessageQueue messages;
};

RuvovProcess& GetRuvovProcess();
