#include "Platform/ScriptRuntime/Runtime.h"
#include <cstdlib>
#include <memory>
#include <mutex>
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/InternedName.h"
#include "Platform/ScriptRuntime/RuntimeState.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace ScriptRuntime
{
std::atomic<RuntimeState*> g_RuntimeState{nullptr};

namespace
{
std::once_flag s_MakeStateOnce;

bool HasAssemblyExtension(std::string_view name)
{
    return name.ends_with(".dll") || name.ends_with(".exe");
}

Image& AddImage(ImageTable& table, std::string_view assemblyName)
{
    table.owned.push_back(std::make_unique<Image>());
    Image* image = table.owned.back().get();
    image->name = assemblyName;
    table.images.push_back(image);
    return *image;
}
} // namespace

RuntimeState& MakeRuntimeState()
{
    std::call_once(s_MakeStateOnce, [] {
        auto* state = new RuntimeState;
        state->images.core = &AddImage(state->images, kCoreLibraryName);
        g_RuntimeState.store(state, std::memory_order_release);
    });
    return *g_RuntimeState.load(std::memory_order_acquire);
}

void Initialize(const char* rootDomainName)
{
    RuntimeState& s = MakeRuntimeState();
    std::call_once(s.initializeOnce, [&s, rootDomainName] {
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
    ImageTable& t = State().images;
    for (Image* image : t.images)
        if (image->name == assemblyName)
            return *image;
    return AddImage(t, assemblyName);
}

Image& CoreImage() { return *State().images.core; }

const char* InternName(std::string_view name)
{
    NameTable& table = State().names;
    std::lock_guard lock(table.mutex);
    auto found = table.names.find(name);
    if (found == table.names.end())
        found = table.names.emplace(name).first;
    return found->c_str();
}

Class& NewClassShell()
{
    ClassTable& table = State().classes;
    std::lock_guard lock(table.mutex);
    return table.classes.emplace_back();
}

Image* OpenAssembly(std::string_view assemblyName)
{
    std::string name(assemblyName);
    if (!HasAssemblyExtension(name))
        name += ".dll";
    for (Image* image : State().images.images)
        if (image->name == name)
            return image;
    return nullptr;
}

const std::vector<Image*>& Images() { return State().images.images; }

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
