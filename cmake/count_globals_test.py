#!/usr/bin/env python3
"""Tests of count_globals.py on two small libraries compiled into a temporary tree."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import count_globals  # noqa: E402

LAYERS = """\
Platform:
  Platform/Services
Core:
  Runtime/Thing
ScriptAPI:
  ScriptAPI/*
ScriptBindings:
  Runtime/ScriptBindings/*
Classes:
  Classes
"""

# The script side: a slot, a class field on the reset list, a field a helper
# of the same section clears (a call the assembler resolves, no relocation),
# a field written through the reference that holds it, a field a registered
# reset clears, a field the reset only reads, a class handle the runtime
# state binds (read and bound inside the reset too), and two objects nothing
# resets.
SCRIPT_SOURCE = r"""
#include <typeinfo>
struct Slot { const char* lookup; const std::type_info& signature; void* function; };
Slot s_Call{"Fake::Call(System.Int32)", typeid(int (*)(int)), nullptr};
// Another object of the same shape whose second word is no function signature.
Slot s_NotACall{"Fake::Value", typeid(int), nullptr};

struct Counter
{
    static int s_Count;
    __attribute__((noinline)) static void ResetStatics();
};
int Counter::s_Count = 3;
void Counter::ResetStatics() { s_Count = 0; }
int g_Flag = 1;

namespace ScriptRuntime
{
struct ClassHandle { void* shell; };
void* BindClassShell(ClassHandle& handle);
struct StateObjectHandle { void* object; };
void* BindStateObject(StateObjectHandle& handle, void* (*make)(), void (*destroy)(void*));
} // namespace ScriptRuntime
inline void* ClassOfThing()
{
    static ScriptRuntime::ClassHandle handle;
    if (void* shell = handle.shell)
        return shell;
    return ScriptRuntime::BindClassShell(handle);
}
// A state object's handle, bound by the state's object table.
void* MakeList();
void DestroyList(void*);
inline void* ListOfThing()
{
    static ScriptRuntime::StateObjectHandle handle;
    if (void* object = handle.object)
        return object;
    return ScriptRuntime::BindStateObject(handle, MakeList, DestroyList);
}

namespace
{
int s_Helped = 4;
__attribute__((noinline)) void ClearHelped() { s_Helped = 0; }
int s_OnlyRead = 6;
int& s_Referred = *new int(7);
} // namespace
void SetOnlyRead(int value) { s_OnlyRead = value; }
int Helped() { return s_Helped + s_Referred; }

// A `*new` object the reset writes member-wise, its pointer kept across
// calls in a callee-saved register; and one the reset only reads through.
int Seed();
namespace
{
struct Board { int turn; int score; long moves; };
Board& s_Board = *new Board{1, 2, 3};
Board& s_Watched = *new Board{4, 5, 6};
__attribute__((noinline)) void ResetBoard()
{
    Board& board = s_Board;
    board.turn = Seed();
    board.score = Seed();
    board.moves = s_Watched.moves;
}
} // namespace
int ReadBoards() { return s_Board.score + s_Watched.turn; }

// A `*new` object the reset writes only after its lock's error test (a
// conditional jump between the pointer's load and the stores).
struct Guarded { int lock; int answers; int calls; };
int TryLock(int& lock);
[[noreturn]] void LockFailed(int error);
namespace
{
Guarded& s_Guarded = *new Guarded{0, 1, 2};
__attribute__((noinline)) void ResetGuarded()
{
    Guarded& guarded = s_Guarded;
    if (int error = TryLock(guarded.lock))
        LockFailed(error);
    guarded.answers = 0;
    guarded.calls = 0;
}
} // namespace
int ReadGuarded() { return s_Guarded.calls; }

// A `*new` list emptied after a loop's alignment padding, which the
// assembler writes as the two-byte no-op `xchg %ax,%ax`.
struct Chain { long* begin; long* end; };
namespace
{
Chain& s_Chain = *new Chain{nullptr, nullptr};
__attribute__((noinline)) void ResetChain()
{
    Chain& chain = s_Chain;
    asm volatile("xchg %%ax, %%ax" : : "r"(&chain));
    chain.end = chain.begin;
}
} // namespace
long* ReadChain() { return s_Chain.end; }

// A class's inline static field, defined in each library that uses it: the
// natives above read it, the reset here clears it.
struct Current { static inline int s_Value = 0; };
void SetCurrent(int value) { Current::s_Value = value; }

// The list calls each class's reset and a helper, then clears fields itself.
void* ResetFakeStatics()
{
    Counter::ResetStatics();
    ResetBoard();
    ResetGuarded();
    ResetChain();
    Current::s_Value = 0;
    ClearHelped();
    g_Flag = s_OnlyRead - 6;
    s_Referred = 0;
    return ListOfThing() ? ClassOfThing() : nullptr;
}

void AddReset(void (*reset)());
static int s_Registered = 5;
// Registered like a singleton's reset lambda: its own (inline) section.
inline void ResetRegistered() { s_Registered = 0; }
// And a reset of the file's own, whose address the assembler resolves.
namespace
{
int s_LocalRegistered = 8;
__attribute__((noinline)) void ResetLocalRegistered() { s_LocalRegistered = 0; }
} // namespace
void RegisterResets()
{
    AddReset(&ResetRegistered);
    AddReset(&ResetLocalRegistered);
}
int ReadLocalRegistered() { return s_LocalRegistered; }
// A singleton's reset handed straight to its list's Add (an AddReset inlined).
namespace DivivUvozev
{
struct StaticsResetList { void Add(void (*reset)()); };
} // namespace DivivUvozev
DivivUvozev::StaticsResetList& SingletonResets();
static int s_ListedDirectly = 9;
inline void ResetListedDirectly() { s_ListedDirectly = 0; }
void RegisterDirectly() { SingletonResets().Add(&ResetListedDirectly); }
int ReadListedDirectly() { return s_ListedDirectly; }
int ReadRegistered() { return s_Registered; }

int g_Forgotten = 1;
int* Touch() { static int local = 2; return &local; }
"""

# The engine side: an ordered place's row table whose create and destroy
# functions write a manager's storage (directly, through a helper of the same
# file and through a non-const member call), read other objects, and hand on
# a function that writes one more; a module-table registration; and objects
# nothing of the rows writes.
ENGINE_SOURCE = r"""
#include <vector>
struct Row { const char* name; void (*start)(); void (*stop)(); };
struct Manager { int frames = 0; };
struct Table
{
    int count = 0;
    __attribute__((noinline)) void Add(int value);
    __attribute__((noinline)) int Size() const;
};
void Table::Add(int value) { count += value; }
int Table::Size() const { return count; }

Manager* gManager = nullptr;
int g_EngineState = 0;
int g_Settings = 4;
int g_FrameWork = 0;
int g_ModuleState = 0;
Table g_Filled;
Table g_Queried;
int* Value() { static int cache = 1; return &cache; }

namespace
{
int gHelperState = 0;
// Called from the create function through the section's own code only.
__attribute__((noinline)) void PrepareHelper(int value) { gHelperState = value; }
void OnFrame() { g_FrameWork += 1; }
void (*gFrameHook)() = nullptr;

void CreateManager()
{
    gManager = new Manager{g_Settings};
    PrepareHelper(g_Settings + 1);
    g_Filled.Add(2);
    g_EngineState = g_Queried.Size();
    gFrameHook = &OnFrame;
}
// A lock whose address is kept in a callee-saved register and moved into
// the first argument's for each call.
struct Lock { int state; };
void Acquire(Lock&);
void Release(Lock&);
Lock gRowLock;
void DestroyManager()
{
    Acquire(gRowLock);
    delete gManager;
    gManager = nullptr;
    Release(gRowLock);
}
} // namespace
int HelperState() { return gHelperState; }
void RunFrame() { if (gFrameHook) gFrameHook(); }

// A services table a row installs: the class callback below calls through
// one field; nothing calls through the other.
struct Services { void (*refresh)(); void (*createThing)(); };
Services& GetServices();
struct Thing { int value; };
Thing* gThing = nullptr;
int g_Refreshed = 0;
void CreateThing() { gThing = new Thing{5}; }
void Refresh() { g_Refreshed += 1; }
void InstallThingServices()
{
    Services& services = GetServices();
    services.refresh = &Refresh;
    services.createThing = &CreateThing;
}
void UninstallThingServices() { GetServices() = Services{}; }
void InitializeThingsClass()
{
    if (auto create = GetServices().createThing)
        create();
}

// A record a row puts back through its accessor's reference (an assignment
// inlined into stores through the returned address; the accessor is another
// unit's in truth); one only read so.
struct Authorization { int requested; int dialog; };
namespace
{
Authorization gAuthorization{1, 2};
Authorization gReadAuthorization{3, 4};
} // namespace
__attribute__((noipa)) Authorization& GetAuthorization() { return gAuthorization; }
__attribute__((noipa)) Authorization& GetReadAuthorization() { return gReadAuthorization; }
void ResetAuthorization()
{
    GetAuthorization() = Authorization{};
    g_EngineState += GetReadAuthorization().dialog;
}

// A manager made outside the rows (by its own init, its constructor inlined)
// that a row's stop destroys through its virtual destructor, called by the
// name the vtable holds (the complete destructor, whose code is recorded
// under the base destructor's name); the base's destructor clears the hook
// its constructor set.
struct Plant
{
    Plant();
    virtual ~Plant();
    int size = 0;
};
Plant* gPlantHook = nullptr;
__attribute__((noinline)) Plant::Plant() { gPlantHook = this; }
Plant::~Plant() { gPlantHook = nullptr; }
struct PathPlant final : Plant
{
    ~PathPlant() override;
    long paths = 3;
};
PathPlant::~PathPlant() { paths = 0; }
Plant* gPlant = nullptr;
void InitPlant() { gPlant = new PathPlant(); }
void CleanupPlant()
{
    Plant* plant = gPlant;
    if (plant == nullptr)
        return;
    gPlant = nullptr;
    plant->~Plant();
    ::operator delete(plant);
}

// Another class, whose objects only another pointer holds: the row's call
// through a vtable does not reach its destructor.
struct Shrub
{
    virtual ~Shrub();
};
int gShrubHook = 1;
Shrub::~Shrub() { gShrubHook = 0; }
Shrub* gShrub = nullptr;
void InitShrub() { gShrub = new Shrub(); }

extern const Row kEngineRows[] = {{"manager", &CreateManager, &DestroyManager},
                                  {"services", &InstallThingServices, &UninstallThingServices},
                                  {"authorization", &ResetAuthorization, nullptr},
                                  {"plant", nullptr, &CleanupPlant}};

struct ModuleTable;
void RegisterModule(ModuleTable&, void (*)());
void StartModule() { g_ModuleState = 1; }
void RegisterStaticallyLinkedModules(ModuleTable& table) { RegisterModule(table, &StartModule); }

// A class list: the class start-up row runs the callbacks it names.
struct ClassImplementation { int classID; void (*initialize)(); };
int g_ClassState = 0;
void InitializeThingClass() { g_ClassState = 2; }
// A class callback whose only call is a tail jump to a near create function.
struct Wind { int strength; };
Wind* gWind = nullptr;
__attribute__((noinline)) void CreateWind() { gWind = new Wind{3}; }
void InitializeWindClass() { CreateWind(); }
// A services table the class list's function installs in place (the make
// inlined into stores of functions resolved within the section), which a
// class callback reads through an accessor that returns the table.
struct SceneServices { void (*initialize)(); void (*cleanup)(); void (*unused)(); };
SceneServices gSceneServices;
struct Scene { int nodes; };
Scene* gScene = nullptr;
int g_SceneUnused = 0;
int g_SceneStops = 0;
namespace
{
SceneServices MakeSceneServices()
{
    SceneServices s;
    s.initialize = [] { gScene = new Scene{1}; };
    s.cleanup = [] {
        delete gScene;
        gScene = nullptr;
        g_SceneStops += 1;
    };
    s.unused = [] { g_SceneUnused = 1; };
    return s;
}
} // namespace
__attribute__((noinline)) void InstallScene() { gSceneServices = MakeSceneServices(); }
__attribute__((noinline)) const SceneServices& GetSceneServices() { return gSceneServices; }
void InitializeSceneClass()
{
    if (auto initialize = GetSceneServices().initialize)
        initialize();
}
// The accessor inlined: the field is loaded straight from the table.
void CleanupSceneClass()
{
    if (auto cleanup = gSceneServices.cleanup)
        cleanup();
}

// Follow-ups a class callback sets by slot: a store by index through the
// table's address, in a helper of another unit in truth (no constant slot).
void (*gFollowUps[4])() = {};
__attribute__((noipa)) void SetFollowUp(int slot, void (*followUp)()) { gFollowUps[slot] = followUp; }
void FollowUp() {}
void InitializeFollowUpClass() { SetFollowUp(1, &FollowUp); }
std::vector<ClassImplementation> GetThingClassImplementations()
{
    InstallScene();
    return {{7, &InitializeThingClass}, {8, &InitializeWindClass}, {9, &InitializeThingsClass},
            {10, &InitializeFollowUpClass}, {11, &InitializeSceneClass}, {12, &CleanupSceneClass}};
}

// A registration in the runtime initialize and cleanup table.
class RegisterRuntimeInitializeAndCleanup
{
public:
    RegisterRuntimeInitializeAndCleanup(void (*initialize)(), void (*cleanup)(), int order = 0);
};
namespace
{
int gRuntimeTableState = 1;
void ResetRuntimeTableState() { gRuntimeTableState = 0; }
RegisterRuntimeInitializeAndCleanup sRegister(ResetRuntimeTableState, ResetRuntimeTableState, 3);
} // namespace
int RuntimeTableState() { return gRuntimeTableState; }

// A hook the shell installs from above: the engine's, not a shell slot.
void (*gInstalledFromAbove)() = nullptr;
"""

# The natives of the script side, above it: they read the script class's
# inline static, so this library defines it too (and sorts before the script
# library's folder).
BINDINGS_SOURCE = r"""
struct Current { static inline int s_Value = 0; };
int ReadCurrent() { return Current::s_Value; }
"""

# The platform services, started and stopped by the shell, and an object
# none of that writes.
PLATFORM_SOURCE = r"""
struct PlatformServices { int screens = 1; };
PlatformServices* gRunningPlatform = nullptr;
int g_PlatformOther = 0;
void StartPlatformServices() { gRunningPlatform = new PlatformServices; }
void StopPlatformServices()
{
    delete gRunningPlatform;
    gRunningPlatform = nullptr;
}
void TouchPlatform() { g_PlatformOther = 1; }
"""

# The shell's ordered place: its services' start and stop, called with the
# platform's by the shell's run; objects only the run or only the start
# writes are not slots.
SHELL_SOURCE = r"""
void StartPlatformServices();
void StopPlatformServices();
extern void (*gInstalledFromAbove)();
struct ShellServices { int host = 0; };
ShellServices* gShell = nullptr;
int g_ShellRuns = 0;
void Pump() {}
int g_FilledOnce = 0;
__attribute__((noinline)) void StartShellServices()
{
    gShell = new ShellServices;
    gInstalledFromAbove = &Pump;
    g_FilledOnce = 1;
}
__attribute__((noinline)) void StopShellServices()
{
    gInstalledFromAbove = nullptr;
    delete gShell;
    gShell = nullptr;
}
// The SDK's native side starts and stops from the program's main, which no
// library holds.
struct Sdk { int clients = 0; };
Sdk* gSdk = nullptr;
void StartZoltSdk() { gSdk = new Sdk; }
void StopZoltSdk()
{
    delete gSdk;
    gSdk = nullptr;
}
int RunShell()
{
    StartPlatformServices();
    StartShellServices();
    StopShellServices();
    StopPlatformServices();
    return ++g_ShellRuns;
}
"""


@unittest.skipUnless(shutil.which("c++") and shutil.which("objdump"), "needs a compiler and objdump")
class CountGlobalsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory()
        root = cls.temporary.name
        cls.root, cls.build = root, os.path.join(root, "build")
        cls.write("cmake/Layers.txt", LAYERS)
        for folder, name, source in (("ScriptAPI/Fake", "ScriptAPIFake", SCRIPT_SOURCE),
                                     ("Runtime/Thing", "RuntimeThing", ENGINE_SOURCE),
                                     ("Runtime/ScriptBindings/Fake", "RuntimeScriptBindingsFake", BINDINGS_SOURCE),
                                     ("Platform/Services", "PlatformServices", PLATFORM_SOURCE),
                                     ("Classes", "Classes", SHELL_SOURCE)):
            cls.write(f"{folder}/CMakeLists.txt", f"ruvov_module({name})\n")
            source_path = cls.write(f"{folder}/{name}.cpp", source)
            library_folder = os.path.join(cls.build, folder)
            os.makedirs(library_folder)
            unit = os.path.join(library_folder, f"{name}.cpp.o")
            subprocess.run(["c++", "-std=c++20", "-O2", "-c", source_path, "-o", unit], check=True)
            subprocess.run(["ar", "rc", os.path.join(library_folder, f"lib{name}.a"), unit], check=True)
        cls.entries = count_globals.count(cls.build, root)

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    @classmethod
    def write(cls, relative, text):
        path = os.path.join(cls.root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)
        return path

    def classified(self):
        return {text.split(": ", 1)[1]: (kind, owner, script) for kind, owner, script, text in self.entries}

    def test_each_object_gets_its_owner_and_kind(self):
        cases = [
            ("s_Call", ("namespace", "script image", "slot")),
            ("s_NotACall", ("namespace", "script image", "rest")),
            ("Counter::s_Count", ("namespace", "script image", "reset")),
            ("g_Flag", ("namespace", "script image", "reset")),
            ("(anonymous namespace)::s_Helped", ("namespace", "script image", "reset")),
            ("(anonymous namespace)::s_Referred", ("namespace", "script image", "reset")),
            ("(anonymous namespace)::s_OnlyRead", ("namespace", "script image", "rest")),
            ("(anonymous namespace)::s_Board", ("namespace", "script image", "reset")),
            ("(anonymous namespace)::s_Watched", ("namespace", "script image", "rest")),
            ("(anonymous namespace)::s_Guarded", ("namespace", "script image", "reset")),
            ("(anonymous namespace)::s_Chain", ("namespace", "script image", "reset")),
            ("Current::s_Value", ("namespace", "script image", "reset")),
            ("ClassOfThing()::handle", ("local", "script image", "state")),
            ("ListOfThing()::handle", ("local", "script image", "state")),
            ("s_Registered", ("namespace", "script image", "reset")),
            ("(anonymous namespace)::s_LocalRegistered", ("namespace", "script image", "reset")),
            ("s_ListedDirectly", ("namespace", "script image", "reset")),
            ("g_Forgotten", ("namespace", "script image", "rest")),
            ("Touch()::local", ("local", "script image", "rest")),
            ("gManager", ("namespace", "engine", "manager")),
            ("(anonymous namespace)::gRowLock", ("namespace", "engine", "manager")),
            ("g_EngineState", ("namespace", "engine", "manager")),
            ("(anonymous namespace)::gHelperState", ("namespace", "engine", "manager")),
            ("(anonymous namespace)::gFrameHook", ("namespace", "engine", "manager")),
            ("g_Filled", ("namespace", "engine", "manager")),
            ("g_ModuleState", ("namespace", "engine", "manager")),
            ("g_ClassState", ("namespace", "engine", "manager")),
            ("gWind", ("namespace", "engine", "manager")),
            ("gThing", ("namespace", "engine", "manager")),
            ("gFollowUps", ("namespace", "engine", "manager")),
            ("gScene", ("namespace", "engine", "manager")),
            ("gSceneServices", ("namespace", "engine", "manager")),
            ("(anonymous namespace)::gAuthorization", ("namespace", "engine", "manager")),
            ("(anonymous namespace)::gReadAuthorization", ("namespace", "engine", "rest")),
            ("gPlant", ("namespace", "engine", "manager")),
            ("gPlantHook", ("namespace", "engine", "manager")),
            ("gShrub", ("namespace", "engine", "rest")),
            ("gShrubHook", ("namespace", "engine", "rest")),
            ("g_SceneUnused", ("namespace", "engine", "rest")),
            ("g_SceneStops", ("namespace", "engine", "manager")),
            ("g_Refreshed", ("namespace", "engine", "rest")),
            ("(anonymous namespace)::gRuntimeTableState", ("namespace", "engine", "manager")),
            ("(anonymous namespace)::sRegister", ("namespace", "engine", "rest")),
            ("g_Settings", ("namespace", "engine", "rest")),
            ("g_Queried", ("namespace", "engine", "rest")),
            ("g_FrameWork", ("namespace", "engine", "rest")),
            ("Value()::cache", ("local", "engine", "rest")),
            ("gInstalledFromAbove", ("namespace", "engine", "rest")),
            ("gRunningPlatform", ("namespace", "engine", "platform")),
            ("g_PlatformOther", ("namespace", "engine", "rest")),
            ("gShell", ("namespace", "shell", "services")),
            ("gSdk", ("namespace", "shell", "services")),
            ("g_ShellRuns", ("namespace", "shell", "rest")),
            ("g_FilledOnce", ("namespace", "shell", "rest")),
        ]
        seen = self.classified()
        for name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(seen.get(name), expected)
        self.assertEqual(len(seen), len(cases), seen)

    def test_the_report_sums_by_owner(self):
        lines = count_globals.report(self.entries)
        self.assertEqual(lines[0], "namespace-scope mutable variables: 50 definitions (50 instances)")
        self.assertEqual(lines[2], "by owner, definitions (namespace-scope / function-local):")
        self.assertEqual(lines[1], "function-local statics: 4 definitions (4 instances)")
        self.assertIn("  engine (Runtime/, Platform/): 30 / 1", lines)
        self.assertIn("    manager slots: 18 / 0", lines)
        self.assertIn("    platform services slots: 1 / 0", lines)
        self.assertIn("    the rest: 11 / 1", lines)
        self.assertIn("  shell (Classes/, the SDK's native side): 4 / 0", lines)
        self.assertIn("    shell services slots: 2 / 0", lines)
        self.assertIn("  script image (ScriptAPI/, Sdk/Scripts, Game/): 16 / 3", lines)
        self.assertIn("    internal-call slots: 1 / 0", lines)
        self.assertIn("    runtime-state class handles: 0 / 2", lines)
        self.assertIn("    reset-listed static fields: 11 / 0", lines)
        self.assertIn("    the rest: 4 / 1", lines)


if __name__ == "__main__":
    unittest.main()
