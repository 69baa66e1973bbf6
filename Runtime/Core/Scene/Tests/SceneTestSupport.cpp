/*
 * Turns what recording components hear into one process-wide event log that tests read back as
 * strings. Class registration installs a templated handler for each message of interest; a handler
 * records the event first and then gives a static hook its turn, as does the deactivate override.
 * Error capture works beside this by swapping in log callbacks that file errors into a shared
 * list. Log, hooks and error list are all global, so each has a fixed point where it is reset:
 * test setup for the first two, the capture's constructor for the third.
 */
#include "Runtime/Core/Scene/Tests/SceneTestSupport.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"

std::function<void(RecordingComponent&, const char*)> RecordingComponent::onMessage;
std::function<void(RecordingComponent&, DeactivateOperation)> RecordingComponent::onDeactivate;

std::vector<SceneEvent>& SceneEvents()
{
    static std::vector<SceneEvent> events;
    return events;
}

std::vector<std::string> EventsNamed(const std::string& what)
{
    std::vector<std::string> out;
    for (const SceneEvent& e : SceneEvents())
        if (e.what == what)
            out.push_back(e.owner + ":" + std::to_string(e.value));
    return out;
}

void RecordingComponent::Record(const char* what, int value)
{
    SceneEvents().push_back({GetName(), what, value});
}

namespace
{
// The message is a template argument, so each instantiation is a plain function that knows its own
// name without captured state. The cast holds because Handle registers it for RecordingComponent's
// class ID only. A payload that is not an int is recorded as 0.
template <const MessageIdentifier& Message> void RecordMessage(Object* receiver, int, MessageData& data)
{
    auto& self = *static_cast<RecordingComponent*>(receiver);
    const MessageIdentifier& message = Message;
    self.Record(message.messageName, data.type == kIntParameter ? data.GetInt() : 0);
    if (RecordingComponent::onMessage)
        RecordingComponent::onMessage(self, message.messageName);
}

template <const MessageIdentifier& Message> void Handle()
{
    Ruvov::GameObject::RegisterMessageHandler(RecordingComponent::kClassID, Message, &RecordMessage<Message>,
                                              Message.parameterClassId);
}
} // namespace

void RecordingComponent::RegisterClass()
{
    RegisterObjectClass<RecordingComponent>("Pipeline", false);
}

int gTransformMessages = 0;

void RecordingComponent::InitializeClass()
{
    // A handler of the transform class, which the rect transform inherits.
    Ruvov::GameObject::RegisterMessageHandler(
        Transform::kClassID, kOnDidModifyMesh, [](Object*, int, MessageData&) { ++gTransformMessages; }, kNoParameter);
    Handle<kOnTransformChanged>();
    Handle<kOnBeforeTransformParentChanged>();
    Handle<kOnTransformParentChanged>();
    Handle<kOnTransformChildrenChanged>();
    Handle<kOnLayersChanged>();
    Handle<kOnDidAddComponent>();
}

void RecordingComponent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Ruvov::Component::AwakeFromLoad(mode);
    Record("Awake", mode);
}

// Recording comes before the hook, so events the hook itself causes land later in the log.
void RecordingComponent::Deactivate(DeactivateOperation operation)
{
    Record("Deactivate", operation);
    if (onDeactivate)
        onDeactivate(*this, operation);
}

void PlainComponent::RegisterClass()
{
    RegisterObjectClass<PlainComponent>("OcclusionPortal", false);
}

// The parent link is made after the object exists, so a listening parent already logs events
// during setup; tests clear the log before the step they measure.
Transform* MakeTransform(const char* name, Transform* parent, bool active)
{
    Transform* transform = MakeGameObject(name, active)->GetTransform();
    if (parent != nullptr)
        transform->SetParent(parent, kLocalPositionStays);
    return transform;
}

namespace
{
// Shared by all captures: a second one built while the first is alive would empty the first one's
// entries.
std::vector<ErrorCapture::Entry> gErrors;

void CaptureProvider(const char* message, std::string&, std::string&, int, std::string&, int&, unsigned mode, int instanceID)
{
    // mode is a bit mask; entries without the error bit are dropped.
    if (mode & kLogModeError)
        gErrors.push_back({message, instanceID});
}

int SilenceConsole(int, const char*, va_list) { return 0; }
} // namespace

ErrorCapture::ErrorCapture()
{
    gErrors.clear();
    SetLogStackTraceProvider(&CaptureProvider);
    SetConsoleOutputHook(&SilenceConsole);
}

ErrorCapture::~ErrorCapture()
{
    SetLogStackTraceProvider(nullptr);
    SetConsoleOutputHook(nullptr);
}

const std::vector<ErrorCapture::Entry>& ErrorCapture::Entries() const
{
    return gErrors;
}

int ErrorCapture::Count(const std::string& message) const
{
    int count = 0;
    for (const Entry& e : gErrors)
        count += e.message == message ? 1 : 0;
    return count;
}

bool ErrorCapture::Has(const std::string& message, int instanceID) const
{
    for (const Entry& e : gErrors)
        if (e.message == message && e.instanceID == instanceID)
            return true;
    return false;
}

void SceneTest::SetUp()
{
    SceneEvents().clear();
    RecordingComponent::onMessage = nullptr;
    RecordingComponent::onDeactivate = nullptr;
}

// Hooks capture test locals by reference, and those are gone once the body returns, so no hook may
// outlive the test.
void SceneTest::TearDown()
{
    RecordingComponent::onMessage = nullptr;
    RecordingComponent::onDeactivate = nullptr;
}
