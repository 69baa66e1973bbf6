#include "Platform/ScriptRuntime/Runtime.h"
#include <cstdlib>
#include <memory>
#include <mutex>
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace ScriptRuntime
{
struct Domain
{
    std::string name;
};

namespace
{
struct RuntimeState
{
    std::vector<std::unique_ptr<Image>> owned;
    std::vector<Image*> images;
    Domain domain;
    bool initialized = false;
    int unhandledExceptionPolicy = 0;
    int argc = 0;
    const char* const* argv = nullptr;
    std::string dataFolder;
};

RuntimeState& State()
{
    static RuntimeState state;
    return state;
}

bool HasAssemblyExtension(std::string_view name)
{
    return name.ends_with(".dll") || name.ends_with(".exe");
}
} // namespace

void Initialize(const char* rootDomainName)
{
    static std::once_flag once;
    std::call_once(once, [rootDomainName] {
        RuntimeState& s = State();
        s.domain.name = rootDomainName ? rootDomainName : "";
        RegisterCoreImage();
        AttachMainThread();
        s.initialized = true;
    });
}

bool IsInitialized() { return State().initialized; }

Domain* GetDomain() { return &State().domain; }
const char* GetDomainName() { return State().domain.name.c_str(); }

Image& CreateImage(std::string_view assemblyName)
{
    RuntimeState& s = State();
    for (Image* image : s.images)
        if (image->name == assemblyName)
            return *image;
    s.owned.push_back(std::make_unique<Image>());
    Image* image = s.owned.back().get();
    image->name = assemblyName;
    s.images.push_back(image);
    return *image;
}

// Images live as long as the process, so the core image is looked up once.
Image& CoreImage()
{
    static Image& core = CreateImage(kCoreLibraryName);
    return core;
}

Image* OpenAssembly(std::string_view assemblyName)
{
    std::string name(assemblyName);
    if (!HasAssemblyExtension(name))
        name += ".dll";
    for (Image* image : State().images)
        if (image->name == name)
            return image;
    return nullptr;
}

const std::vector<Image*>& Images() { return State().images; }

void SetUnhandledExceptionPolicy(int policy) { State().unhandledExceptionPolicy = policy; }

void SetCommandLineArguments(int argc, const char* const* argv, const char*)
{
    State().argc = argc;
    State().argv = argv;
}
int GetCommandLineArgumentCount() { return State().argc; }
const char* const* GetCommandLineArguments() { return State().argv; }

void SetDataFolder(const char* folder) { State().dataFolder = folder ? folder : ""; }
const std::string& GetDataFolder() { return State().dataFolder; }

void Free(void* memory) { std::free(memory); }
} // namespace ScriptRuntime
