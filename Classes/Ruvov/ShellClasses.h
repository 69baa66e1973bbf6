#pragma once
// Shell classes that are chosen by name at run time (a plug-in may name its
// own subclass): each registers its name, its superclass, the protocols it
// conforms to and how to make an instance.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ShellObject
{
public:
    virtual ~ShellObject() = default;
};

struct ShellClass
{
    std::string name;
    std::string superclass; // empty for a root class
    std::vector<std::string> protocols;
    std::function<ShellObject*()> create;
};

// Replaces a class of the same name.
void RegisterShellClass(const ShellClass& shellClass);
// Null when no class has the name.
const ShellClass* FindShellClass(const std::string& name);
// The class is the ancestor or derives from it.
bool IsShellSubclass(const std::string& name, const std::string& ancestor);
// The class or one of its superclasses lists the protocol.
bool ShellClassConformsTo(const std::string& name, const std::string& protocol);

// What a failed shell assertion raises.
class ShellAssertionFailure : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};
