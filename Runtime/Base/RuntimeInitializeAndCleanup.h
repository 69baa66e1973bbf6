#pragma once
// Start-up and shutdown work of engine modules, registered from static
// initialisation:
//     static RegisterRuntimeInitializeAndCleanup s_Register(Initialize, Cleanup, kRuntimeOrder...);
// The engine runs the initializations at start (ascending order) and the
// cleanups in reverse at shutdown.
using RuntimeCallback = void (*)();

// The process-wide tables of the engine in start-up order; their cleanups
// run in reverse, so the static memory pools go last. A new entry takes its
// place here, below what it uses.
enum RuntimeInitializeOrder : int
{
    kRuntimeOrderMemoryPools = -100,
    kRuntimeOrderFieldRenames = -90,
    kRuntimeOrderTagLayerTables = -80,
    kRuntimeOrderComponentRequirements = -70,
    kRuntimeOrderShaderNames = -60,
    kRuntimeOrderIntermediateRenderers = -50,
    kRuntimeOrderWebStreams = -40,
    kRuntimeOrderBuiltinResources = -30,
    kRuntimeOrderDefault = 0, // after the engine's own
};

class RuntimeInitializeAndCleanupTable
{
public:
    // Room for every registration of the program, with margin.
    static constexpr int kCapacity = 256;

    struct Entry
    {
        int order;
        RuntimeCallback initialize;
        RuntimeCallback cleanup;
    };

    constexpr RuntimeInitializeAndCleanupTable() = default;

    // False (and logged) when the table is full.
    bool Register(RuntimeCallback initialize, RuntimeCallback cleanup, int order);
    // Sorts by order (registration order among equals), then runs each
    // initialize callback; entries that a callback appends run too, at the end.
    // Runs once until the cleanups: a second start of the engine's tables
    // (the script runtime's start after the engine's) would make each table
    // anew over the one in use.
    void ExecuteInitializations();
    // The cleanups in reverse; the next ExecuteInitializations runs again.
    void ExecuteCleanups();
    int GetCount() const { return m_Count; }

private:
    Entry m_Entries[kCapacity]{};
    int m_Count = 0;
    bool m_Initialized = false;
};

// The program's table; constant-initialised, so registrations from any
// static initialiser find it ready.
RuntimeInitializeAndCleanupTable& GetRuntimeInitializeAndCleanupTable();

// An empty static object whose construction registers the pair.
class RegisterRuntimeInitializeAndCleanup
{
public:
    RegisterRuntimeInitializeAndCleanup(RuntimeCallback initialize, RuntimeCallback cleanup, int order = 0);
};

void ExecuteRuntimeInitializations();
void ExecuteRuntimeCleanups();
