/*
 * Creates, publishes and tears down the process-wide runtime state, and gives access to the
 * images, class shells, interned names and settings kept in it. The state is published through an
 * atomic pointer, and Initialize then fills it once with the core image and the main thread.
 * Cleanup empties it while it is still published, then unpublishes and deletes it, after which a
 * new state can be made. References and pointers handed out from the state's tables end with that
 * state.
 */
#include "Platform/ScriptRuntime/Runtime.h"
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/InternedName.h"
#include "Platform/ScriptRuntime/RuntimeState.h"
#include "Platform/ScriptRuntime/StateGeneration.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace ScriptRuntime
{
std::atomic<RuntimeState*> g_RuntimeState{nullptr};
std::atomic<uint64_t> g_StateGeneration{0};

namespace
{
bool HasAssemblyExtension(std::string_view name)
{
    return name.ends_with(".dll") || name.ends_with(".exe");
}

// Each Image is allocated on its own, so pointers to it stay valid while the vectors grow. The
// images list keeps creation order, with the core image first.
Image& AddImage(ImageTable& table, std::string_view assemblyName)
{
    table.owned.push_back(std::make_unique<Image>());
    Image* image = table.owned.back().get();
    image->name = assemblyName;
    table.images.push_back(image);
    return *image;
}

// Lets go of the objects the state's tables hold, while the state is still
// the published one: a freed object may still reach the runtime.
void ReleaseHeldObjects(RuntimeState& s)
{
    // The tables are swapped out under their locks and cleared after them: dropping a last count
    // runs destructors, and one that came back for the same table would wait on a lock its own
    // thread holds.
    std::vector<Ref<System::Object>> targets;
    {
        std::lock_guard lock(s.handles.mutex);
        targets.swap(s.handles.targets);
        s.handles.freeHandles.clear();
        s.handles.inUse.clear();
    }
    targets.clear();
    std::unordered_map<const void*, std::vector<AttributeObject>> attributes;
    {
        std::lock_guard lock(s.attributes.mutex);
        attributes.swap(s.attributes.byOwner);
    }
    attributes.clear();
    for (Ref<System::Object>& boolean : s.shared.booleans)
        boolean = nullptr;
    s.shared.emptyString = nullptr;
    s.shared.outOfMemory = nullptr;
    std::lock_guard lock(s.typeObjectMutex);
    // The slot is emptied before the count is dropped, so code run by the release does not find
    // the old pointer there.
    for (Class& klass : s.classes.classes)
        if (System::Object* type = klass.typeObject.exchange(nullptr, std::memory_order_acq_rel))
            type->Release();
}
} // namespace

RuntimeState& MakeRuntimeState()
{
    RuntimeState* current = g_RuntimeState.load(std::memory_order_acquire);
    if (current)
        return *current;
    // Threads racing here each make a state; the first one published wins.
    auto made = std::make_unique<RuntimeState>();
    made->images.core = &AddImage(made->images, kCoreLibraryName);
    // On failure, current receives the winner's pointer, which is returned below, and made deletes
    // the losing state.
    if (g_RuntimeState.compare_exchange_strong(current, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
    {
        // Grows by one with each published state, so a number kept from before a Cleanup no longer
        // matches once the next state is made.
        g_StateGeneration.fetch_add(1, std::memory_order_release);
        return *made.release();
    }
    return *current;
}

void Initialize(const char* rootDomainName)
{
    RuntimeState& s = MakeRuntimeState();
    // The once-flag belongs to the state, so a state made after Cleanup can be initialized again.
    // Further calls on the same state do nothing, and their domain name is ignored.
    std::call_once(s.initializeOnce, [&s, rootDomainName] {
        s.domain.name = rootDomainName ? rootDomainName : "";
        RegisterCoreImage();
        AttachMainThread();
        // Set last, so it stays false when a step above throws; call_once then lets a later call
        // try again.
        s.initialized = true;
    });
}

bool IsInitialized() { return State().initialized; }

uint64_t StateGeneration() { return CurrentStateGeneration(); }

// The order matters: pool workers are joined before the tables are emptied, and the state is
// unpublished only after its objects are released, since their destructors may still look it up.
// Returns the count from FreeEnrolledObjects, or 0 when there is no state.
std::size_t Cleanup()
{
    RuntimeState* state = g_RuntimeState.load(std::memory_order_acquire);
    if (!state)
        return 0;
    JoinPoolWorkers(state->shared);
    DestroyStateObjects(state->objects);
    ReleaseHeldObjects(*state);
    const std::size_t stillHeld = FreeEnrolledObjects(state->enrolled);
    DetachMainThread(state->threads);
    g_RuntimeState.store(nullptr, std::memory_order_release);
    // This also runs ~ClassTable, which unbinds the class handles so that the next state makes its
    // own shells.
    delete state;
    return stillHeld;
}

Domain* GetDomain() { return &State().domain; }
const char* GetDomainName() { return State().domain.name.c_str(); }

// Names are compared exactly as given, so "Game" and "Game.dll" are two images here. Asking again
// for a known name returns the existing image.
Image& CreateImage(std::string_view assemblyName)
{
    ImageTable& t = State().images;
    for (Image* image : t.images)
        if (image->name == assemblyName)
            return *image;
    return AddImage(t, assemblyName);
}

Image& CoreImage() { return *State().images.core; }

// Equal texts share one table entry, and the result points into that entry and not into the
// caller's text.
const char* InternName(std::string_view name)
{
    NameTable& table = State().names;
    std::lock_guard lock(table.mutex);
    auto found = table.names.find(name);
    if (found == table.names.end())
        found = table.names.emplace(name).first;
    return found->c_str();
}

// No handle is recorded for this shell, so nothing here resets a reference the caller keeps past
// Cleanup.
Class& NewClassShell()
{
    ClassTable& table = State().classes;
    std::lock_guard lock(table.mutex);
    return table.classes.emplace_back();
}

Class& BindClassShell(ClassHandle& handle) { return State().classes.Bind(handle); }

Class& ClassTable::Bind(ClassHandle& handle)
{
    std::lock_guard lock(mutex);
    // Checked under the lock because two threads may both have seen the handle unbound; the second
    // one then gets the first one's shell.
    if (Class* bound = handle.shell.load(std::memory_order_relaxed))
        return *bound;
    Class& shell = classes.emplace_back();
    handles.push_back(&handle);
    // The release store lets a thread that reads the pointer with acquire see the finished shell.
    handle.shell.store(&shell, std::memory_order_release);
    return shell;
}

// A handle left bound would point at a shell freed with this table. The handles themselves must
// still exist at this point.
ClassTable::~ClassTable()
{
    for (ClassHandle* handle : handles)
        handle->shell.store(nullptr, std::memory_order_relaxed);
}

Image* OpenAssembly(std::string_view assemblyName)
{
    std::string name(assemblyName);
    // "Game" is looked up as "Game.dll", so an image created without an extension is not found
    // here. Nothing is loaded; an unknown name gives null.
    if (!HasAssemblyExtension(name))
        name += ".dll";
    for (Image* image : State().images.images)
        if (image->name == name)
            return image;
    return nullptr;
}

const std::vector<Image*>& Images() { return State().images.images; }

void SetUnhandledExceptionPolicy(int policy) { State().unhandledExceptionPolicy = policy; }

// Only the pointer is kept, so the argv array must outlive its use through
// GetCommandLineArguments. The third parameter is ignored.
void SetCommandLineArguments(int argc, const char* const* argv, const char*)
{
    State().argc = argc;
    State().argv = argv;
}
int GetCommandLineArgumentCount() { return State().argc; }
const char* const* GetCommandLineArguments() { return State().argv; }

void SetDataFolder(const char* folder) { State().dataFolder = folder ? folder : ""; }
const std::string& GetDataFolder() { return State().dataFolder; }

// The memory must come from malloc or its relatives, not from new; null is allowed.
void Free(void* memory) { std::free(memory); }
} // namespace ScriptRuntime
