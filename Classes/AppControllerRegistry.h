#pragma once
// The application controller's class by name: a run makes its controller
// from the class its options name (by default the one AppControllerClassName
// names), out of a registry filled explicitly before the run loop starts.
#include <memory>

class RuvovAppController;

// Initially "RuvovAppController". Written only by a subclass's load-time
// hook, which registers the class and replaces the name before main runs.
extern const char* AppControllerClassName;

using AppControllerFactory = std::unique_ptr<RuvovAppController> (*)();
// A later registration of a name replaces the earlier one.
void RegisterAppControllerClass(const char* name, AppControllerFactory factory);
// Null when no class of that name is registered.
std::unique_ptr<RuvovAppController> CreateAppController(const char* name);
// The shell's own classes.
void RegisterShellAppControllerClasses();
