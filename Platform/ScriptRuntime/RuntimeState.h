#pragma once
// The runtime's state in one object: the images and the domain, the thread
// registry, GC handles, the internal-call table, the collector's enrolled
// objects, generic instances, attributes, the calendar clock, the shared
// boxes and strings and the pool's workers. Initialize makes it; a runtime
// function used before Initialize makes it at that first use. Cleanup
// destroys it, and the next use makes a new one with empty images and
// tables. Only the runtime's own files include this header.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include <pthread.h>
#include "Platform/ScriptRuntime/BinaryRecords.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/Monitor.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace System::Threading
{
class PoolWorkers;
} // namespace System::Threading

namespace ScriptRuntime
{
struct Domain
{
    std::string name;
};

struct ImageTable
{
    std::vector<std::unique_ptr<Image>> owned;
    std::vector<Image*> images;  // registration order, the core image first
    Image* core = nullptr;
    Image detached{"(detached)", {}, {}, {}};  // never listed among the images
};

struct ThreadRegistry
{
    std::mutex mutex;
    std::condition_variable changed;
    int attachedOthers = 0;  // attached threads other than the main one
    bool stopped = false;
    pthread_t mainThread{};
    bool hasMain = false;
    RuntimeThread mainRecord;
};

struct HandleTable
{
    std::mutex mutex;
    std::vector<Ref<System::Object>> targets;  // handle h is targets[h - 1]
    std::vector<uint32_t> freeHandles;
    std::vector<char> inUse;
};

struct CallTable
{
    std::mutex mutex;
    std::map<std::string, InternalCall, std::less<>> calls;
    std::atomic<uint64_t> version{1};
};

struct EnrolledTable
{
    // Taken at every enrolment and withdrawal: one compare-and-swap when free.
    Monitor lock;
    std::vector<System::Object*> objects;
    // objects.size(), readable without the mutex: the frame's end asks it.
    std::atomic<std::size_t> count{0};
};

struct GenericInstanceTable
{
    std::mutex mutex;
    std::map<std::pair<const Class*, const Class*>, Class*> byArgument;
};

struct AttributeObject
{
    Class* attributeClass;
    Ref<System::Object> instance;
};

struct AttributeTable
{
    std::mutex mutex;
    // Keyed by the owning class, field or method.
    std::unordered_map<const void*, std::vector<AttributeObject>> byOwner;
};

struct CalendarState
{
    std::mutex mutex;
    CalendarCounter counter = nullptr;
    int64_t startTicks = 0;
    double startReading = 0;
};

struct SerializableMemberTable
{
    std::mutex mutex;
    std::map<const Class*, std::unique_ptr<std::vector<SerializableMember>>> byClass;
};

struct ClassHandle;

// Every class: each C++ type's shell and the array classes, and the handles
// bound to the shells, emptied with the table.
struct ClassTable
{
    ClassTable() = default;
    ClassTable(const ClassTable&) = delete;
    ClassTable& operator=(const ClassTable&) = delete;
    ~ClassTable();

    // Makes the handle's shell and binds the handle to it, once.
    Class& Bind(ClassHandle& handle);

    std::mutex mutex;
    std::deque<Class> classes;
    std::vector<ClassHandle*> handles;
};

struct StateObjectHandle;

// The objects layers above the runtime keep for this state's life, destroyed
// last made first.
struct StateObjectTable
{
    struct Entry
    {
        StateObjectHandle* handle;
        void* object;
        void (*destroy)(void*);
    };
    std::mutex mutex;
    std::vector<Entry> entries;
};

struct NameTable
{
    std::mutex mutex;
    std::set<std::string, std::less<>> names;
};

// Objects made once and shared, each made at its first use.
struct SharedObjects
{
    std::once_flag booleansOnce;
    Ref<System::Object> booleans[2];
    std::once_flag emptyStringOnce;
    Ref<System::String> emptyString;
    std::once_flag outOfMemoryOnce;
    Ref<System::Exception> outOfMemory;
    std::once_flag poolWorkersOnce;
    System::Threading::PoolWorkers* poolWorkers = nullptr;  // joined by Cleanup, else when the process exits
};

struct RuntimeState
{
    std::once_flag initializeOnce;
    bool initialized = false;
    Domain domain;
    int unhandledExceptionPolicy = 0;
    int argc = 0;
    const char* const* argv = nullptr;
    std::string dataFolder;

    ImageTable images;
    std::atomic<uint64_t> classRegistryVersion{0};
    ThreadRegistry threads;
    HandleTable handles;
    CallTable calls;
    EnrolledTable enrolled;
    std::atomic<std::size_t> objectsMade{0};
    GenericInstanceTable genericInstances;
    ClassTable classes;
    std::mutex arrayClassMutex;  // each class's array classes
    std::mutex typeObjectMutex;
    AttributeTable attributes;
    SerializableMemberTable serializableMembers;
    CalendarState calendar;
    NameTable names;
    SharedObjects shared;
    StateObjectTable objects;
};

extern std::atomic<RuntimeState*> g_RuntimeState;
RuntimeState& MakeRuntimeState();

// The parts of Cleanup each table's file owns, in the order Cleanup runs them.
void JoinPoolWorkers(SharedObjects& shared);
// Frees the enrolled objects nothing outside them holds, and withdraws the
// rest from the table; answers how many were still held.
std::size_t FreeEnrolledObjects(EnrolledTable& table);
// Destroys the objects of the table and empties their handles; an object
// made meanwhile by a destructor is destroyed too.
void DestroyStateObjects(StateObjectTable& table);
// Forgets the calling thread's attachment when it is the main thread's record.
void DetachMainThread(ThreadRegistry& registry);

inline RuntimeState& State()
{
    if (RuntimeState* state = g_RuntimeState.load(std::memory_order_acquire)) [[likely]]
        return *state;
    return MakeRuntimeState();
}
} // namespace ScriptRuntime
