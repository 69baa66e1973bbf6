/*
 * Gives the lifecycle tests a behaviour that records its calls, a way to register placeholder
 * classes, and a capture of logged messages. TestBehaviour enters and leaves the update, fixed and
 * late managers together, and reports each recorded call to the shared CallLog and then to its own
 * hook. LogCapture routes the log into one list that its instances share, so creating another
 * instance empties what an earlier one had gathered.
 */
#include "Runtime/Core/Lifecycle/Tests/LifecycleTestSupport.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

// A function-local static is built on first use, so it is ready whichever source file asks first.
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

std::function<void(TestBehaviour&, AwakeFromLoadMode)> TestBehaviour::onAwake;

// Read by the constructor, so it must be set before the behaviour is created.
bool TestBehaviour::directPasses = true;

TestBehaviour::TestBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    if (!directPasses)
        m_UpdateNode.runs = m_FixedNode.runs = m_LateNode.runs = nullptr;
}

void TestBehaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Behaviour::AwakeFromLoad(mode);
    if (onAwake)
        onAwake(*this, mode);
}

void TestBehaviour::RegisterClass()
{
    RegisterObjectClass<TestBehaviour>("Light", false);
}

void TestBehaviour::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnApplicationPause,
        [](Object* receiver, int, MessageData&) { static_cast<TestBehaviour*>(receiver)->Record("Pause"); },
        kOnApplicationPause.parameterClassId);
}

void TestBehaviour::AddToManager()
{
    ++addCount;
    GetBehaviourManager().AddBehaviour(m_UpdateNode, queueIndex);
    GetFixedBehaviourManager().AddBehaviour(m_FixedNode, queueIndex);
    GetLateBehaviourManager().AddBehaviour(m_LateNode, queueIndex);
}

void TestBehaviour::RemoveFromManager()
{
    ++removeCount;
    BaseBehaviourManager::RemoveBehaviour(m_UpdateNode);
    BaseBehaviourManager::RemoveBehaviour(m_FixedNode);
    BaseBehaviourManager::RemoveBehaviour(m_LateNode);
    // Comes after all three nodes are out, so the hook sees a behaviour that is in no manager.
    if (onRemove)
        onRemove(*this);
}

void TestBehaviour::Record(const char* what)
{
    // Entries read "label:what", for example "x:Pause" for a behaviour labelled x.
    CallLog().push_back(label + ":" + what);
    if (onCall)
        onCall(*this, what);
}

// An ID without a row in the class table is ignored.
void RegisterStandInClass(int classID, int size, Object::ProduceFunction produce)
{
    const ClassTableRow* row = FindEngineClassRow(classID);
    if (row == nullptr)
        return;
    // Placeholder bases are registered in ascending ID; one above us is not yet.
    std::vector<const ClassTableRow*> missing;
    // Climbs from the direct base until it meets a registered class.
    for (const ClassTableRow* base = FindEngineClassRow(row->baseClassID);
         base != nullptr && Object::ClassIDToRTTI(base->classID) == nullptr; base = FindEngineClassRow(base->baseClassID))
        missing.push_back(base);
    // Registers the topmost base first, as each class needs its own base in place: if A is the
    // base of B and both are missing, the list holds B, A and is walked as A, B.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        Object::RegisterClass((*it)->classID, (*it)->baseClassID, (*it)->name, int(sizeof(Object)), nullptr,
                              (*it)->isAbstract);
    Object::RegisterClass(classID, row->baseClassID, row->name, size, produce, false);
}

Transform* MakeChild(const char* name, Transform* parent)
{
    Transform* transform = MakeGameObject(name)->GetTransform();
    transform->SetParent(parent, kLocalPositionStays);
    return transform;
}

namespace
{
std::vector<LogCapture::Entry> gEntries;

void CaptureProvider(const char* message, std::string&, std::string&, int, std::string&, int&, unsigned mode,
                     int instanceID)
{
    gEntries.push_back({message, mode, instanceID});
}

int SilenceConsole(int, const char*, va_list) { return 0; }
} // namespace

// The console is silenced as well, so expected errors don't clutter the test output.
LogCapture::LogCapture()
{
    gEntries.clear();
    SetLogStackTraceProvider(&CaptureProvider);
    SetConsoleOutputHook(&SilenceConsole);
}

LogCapture::~LogCapture()
{
    // Sets null and not the earlier provider, so the end of one capture also ends any other still
    // in scope.
    SetLogStackTraceProvider(nullptr);
    SetConsoleOutputHook(nullptr);
}

const std::vector<LogCapture::Entry>& LogCapture::Entries() const { return gEntries; }

bool LogCapture::Has(const std::string& message, int instanceID) const
{
    for (const Entry& e : gEntries)
        if (e.message == message && e.instanceID == instanceID)
            return true;
    return false;
}

int LogCapture::Count(const std::string& message) const
{
    int count = 0;
    for (const Entry& e : gEntries)
        count += e.message == message ? 1 : 0;
    return count;
}

int LogCapture::ErrorCount() const
{
    int count = 0;
    for (const Entry& e : gEntries)
        count += (e.mode & kLogModeError) ? 1 : 0;
    return count;
}
