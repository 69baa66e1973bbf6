#pragma once
// The application controller's class by name: the shell makes its
// controller from the class that AppControllerClassName names, out of a
// registry filled explicitly before the run loop starts (a subclass
// registers itself and replaces the name before then).
#include <memory>

class RuvovAppController;

// Initially "RuvovAppController".
extern const char* AppControllerClassName;

using AppControllerFactory = std::unique_ptr<RuvovAppController> (*)();
// A later registration of a name replaces the earlier one.
void RegisterAppControllerClass(const char* name, AppControllerFactory factory);
// Null when no class of that name is registered.
std::unique_ptr<RuvovAppController> CreateAppController(const char* name);
// The shell's own classes.
void RegisterShellAppControllerClasses();
