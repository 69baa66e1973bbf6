/*
 * Starts the engine, scripting runtime and frame managers for the UI script tests, then lets a
 * test step frames by hand. A test program first adds its own engine classes and image
 * registrations to lists held here; RunUITests copies the classes into the start-up, and the first
 * SetUp runs the registrations. Engine and scripting start once in a process, while the managers
 * and clocks are prepared again in SetUp for a test and detached in TearDown. Benchmarks have no
 * fixture, so StartUIEnvironment goes through the same steps once.
 */
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/TagLayerTables.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Graphics/Sprites/SpriteClasses.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Input/InputClasses.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptFrameDriver.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/UI/Testing/UITestObjects.h"
#include "Runtime/UI/UIClasses.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/UIBase/UIImage.h"
#include "ScriptAPI/UI/UIInternalCalls.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace UITesting
{
namespace
{
std::vector<ImageRegistration>& Registrations()
{
    // Local to the function so that it is constructed on first use: a registration may be added
    // during another file's static initialisation.
    static std::vector<ImageRegistration> registrations;
    return registrations;
}

// Set once the registrations above have run; later ones would never run.
bool g_RegistrationsRan = false;

std::vector<ClassImplementation>& ExtraClasses()
{
    static std::vector<ClassImplementation> classes;
    return classes;
}

void StartScripting()
{
    // SetUp calls this for test after test, but the static's initialiser runs only once in the
    // process.
    static bool started = [] {
        InstallRenderingBindings();
        InstallUIBindings();
        // The internal call registration is handed over before the runtime is initialised, and the
        // script classes are registered after it.
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        DivivUvozev::RegisterRenderingClasses();
        DivivUvozev::RegisterUIClasses();
        DivivUvozev::UI::RegisterUIBaseClasses();
        // Test images come after the engine and UI classes because their classes may derive from
        // those, as HeardMessages derives from UIBehaviour.
        for (ImageRegistration registration : Registrations())
            registration();
        g_RegistrationsRan = true;
        return true;
    }();
    (void)started;
}

void BuildMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

Ruvov::GameObject& Engine(const Ref<DivivUvozev::GameObject>& gameObject)
{
    // Goes from the script wrapper to the engine object behind it, for calls made on the engine
    // side.
    return ScriptingObjectToChecked<Ruvov::GameObject>(gameObject.Get());
}

ObjectTestStartup MakeUITestStartup()
{
    ObjectTestStartup startup = MakeScriptTestStartup();
    for (const ClassImplementation& implementation : GetSettingsClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetTimeClassImplementations())
        startup.classes.push_back(implementation);
    for (const ClassImplementation& implementation : GetInputClassImplementations())
        startup.classes.push_back(implementation);
    AddUIClassImplementations(startup.classes);
    // Graphics draw textures, materials, sprites and fonts; canvases batch into meshes.
    for (const auto& list : {GetTextureClassImplementations(), GetMaterialClassImplementations(), GetSpriteClassImplementations(),
                             GetFontClassImplementations()})
        startup.classes.insert(startup.classes.end(), list.begin(), list.end());
    startup.classes.push_back(MakeClassImplementation<Mesh>());
    // The extra classes are copied here, so one added after the start-up has been built is not
    // part of it.
    startup.classes.insert(startup.classes.end(), ExtraClasses().begin(), ExtraClasses().end());
    // Only the function's address is stored; the handlers are built when the start-up calls it,
    // not while this list is made.
    startup.afterCallInitializeClass = &BuildMessageHandlers;
    return startup;
}

// The managers a script frame needs, over a time manager on the manual clock.
TimeManager* PrepareFrameManagers(const ManualFrameClock& clock)
{
    // The managers are produced by hand, without a loaded project, so the assembly names that
    // loading would supply are set before AwakeFromLoad.
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    manager->GetAssemblyNames() = {"DivivUvozev.dll", "DivivUvozev.UI.dll", "UITests.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager,
                           Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The manual clock gets its start value before the time manager is produced and reset, so that
    // ResetTime already works from manual time. The three steps below take it from 1.0 to 1.1
    // seconds.
    SetManualTimeSinceStartup(1.0);
    auto* timeManager = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, timeManager);
    timeManager->ResetTime();
    // The clocks settle on the frame step after a few frames of start-up.
    for (int i = 0; i < 3; ++i)
    {
        AdvanceManualTimeSinceStartup(kFrameStep);
        timeManager->Update();
    }
    RegisterDefaultTagsAndLayers();
    // Only the address is passed on, so the clock must stay alive until SetFrameClock is given
    // another one or null.
    SetFrameClock(&clock);
    return timeManager;
}
} // namespace

void AddTestClassImplementations(const std::vector<ClassImplementation>& classes)
{
    ExtraClasses().insert(ExtraClasses().end(), classes.begin(), classes.end());
}

void AddTestImageRegistration(ImageRegistration registration)
{
    // StartScripting has already walked the list once it has run, so a late registration stops
    // here instead of being silently ignored.
    RUVOV_ASSERT(!g_RegistrationsRan);
    Registrations().push_back(registration);
}

int RunUITests(int argc, char** argv)
{
    return RunObjectTests(argc, argv, MakeUITestStartup());
}

void StartUIEnvironment()
{
    static bool started = [] {
        StartObjectTestEnvironment(MakeUITestStartup());
        StartScripting();
        // Static because its address stays in use after this lambda returns, and no TearDown
        // detaches it.
        static ManualFrameClock clock;
        PrepareFrameManagers(clock);
        return true;
    }();
    (void)started;
}

void UITest::SetUp()
{
    // The capture exists before start-up and is cleared after it, so a test that expects an empty
    // console sees only its own output.
    console = std::make_unique<LogCapture>();
    StartScripting();
    timeManager = PrepareFrameManagers(clock);
    console->Clear();
}

void UITest::TearDown()
{
    // The capture ends first, which keeps output of the clean-up below out of it.
    console.reset();
    if (GetGameManagerIfExists(ManagerContext::kDelayedCallManager))
        GetDelayedCallManager().ClearAll();
    // The clock is a member of this fixture and dies with it after TearDown, so the engine must
    // let go of its address here.
    SetFrameClock(nullptr);
    ClearManualTimeSinceStartup();
}

Ref<DivivUvozev::GameObject> UITest::NewGameObject(const char* name, bool active)
{
    Ref<DivivUvozev::GameObject> created = DivivUvozev::GameObject::New(Str(name));
    // The object is switched off before the caller can add a component to it.
    if (!active)
        created->SetActive(false);
    return created;
}

Ref<DivivUvozev::GameObject> MakeRectGameObject(const char* name, const Ref<DivivUvozev::GameObject>& parent)
{
    // Built on the engine side and returned as its script wrapper; without a parent the transform
    // passed is null.
    UI::RectTransform* rect = MakeRectObject(name, parent ? Engine(parent).GetTransform() : nullptr);
    return ScriptingWrapperFor<DivivUvozev::GameObject>(rect->GetGameObjectPtr());
}

void UITest::SetParent(const Ref<DivivUvozev::GameObject>& child, const Ref<DivivUvozev::GameObject>& parent)
{
    Engine(child).GetTransform()->SetParent(Engine(parent).GetTransform());
}

// The manual clock moves first because the time manager's Update reads it, and scripts run last so
// that they see the new time. A default call adds 1 to the frame number and 1/30 to the frame
// clock's time. That time adds the plain seconds: SetTimeScale reaches only the time manager.
void UITest::RunFrame(double seconds)
{
    AdvanceManualTimeSinceStartup(seconds);
    timeManager->Update();
    ++clock.frame;
    clock.time += seconds;
    RunScriptFrame(0);
}

void UITest::SetTimeScale(float scale)
{
    timeManager->SetTimeScale(scale);
}
} // namespace UITesting
