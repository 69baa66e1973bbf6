/*
 * Builds game objects with a plain or rect transform in code, and records the transform messages
 * that reach them. Each UIMessageRecorder attached with AddRecorder appends to one shared log and
 * then calls one shared hook. UIMessagesNamed filters that log. Log and hook outlive the single
 * object, so what one test leaves there is seen by the next unless it is cleared.
 */
#include "Runtime/UI/Testing/UITestObjects.h"

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"

namespace
{
template <class T> T* ProduceFromCode()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The transform is reset, attached and woken before it has a parent, so a rect transform first
// computes its default rectangle of (-50, -50, 100, 100) on its own. Parenting comes last, on the
// activated object, and keeps the local position.
template <class T> T* MakeObjectWith(const char* name, Transform* parent)
{
    auto* gameObject = ProduceFromCode<Ruvov::GameObject>();
    gameObject->Reset();
    gameObject->SetName(name);
    T* transform = ProduceFromCode<T>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    transform->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    if (parent != nullptr)
        transform->SetParent(parent, kLocalPositionStays);
    return transform;
}
} // namespace

UI::RectTransform* MakeRectObject(const char* name, Transform* parent)
{
    return MakeObjectWith<UI::RectTransform>(name, parent);
}

Transform* MakePlainObject(const char* name, Transform* parent) { return MakeObjectWith<Transform>(name, parent); }

// One hook for all recorders; it receives the recorder concerned, so a test can act, for example
// destroy something, in the middle of a notification.
std::function<void(UIMessageRecorder&, const char*)> UIMessageRecorder::onMessage;

std::vector<std::string>& UIMessageRecorder::Log()
{
    // Built on first use, and handed out by reference so that callers can clear it.
    static std::vector<std::string> log;
    return log;
}

void UIMessageRecorder::RegisterClass() { RegisterObjectClass<UIMessageRecorder>("Pipeline", false); }

void UIMessageRecorder::InitializeClass()
{
    using Ruvov::GameObject;
    // The handlers differ in the mask: the two rect transform messages carry none, while the
    // change message passes its integer on to the entry.
    GameObject::RegisterMessageHandler(
        kClassID, kOnRectTransformDimensionsChange,
        [](Object* receiver, int, MessageData&) {
            static_cast<UIMessageRecorder*>(receiver)->Record("OnRectTransformDimensionsChange", 0, false);
        },
        kNoParameter);
    GameObject::RegisterMessageHandler(
        kClassID, kOnRectTransformRemoved,
        [](Object* receiver, int, MessageData&) {
            static_cast<UIMessageRecorder*>(receiver)->Record("OnRectTransformRemoved", 0, false);
        },
        kNoParameter);
    GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) {
            static_cast<UIMessageRecorder*>(receiver)->Record("OnTransformChanged", data.GetInt(), true);
        },
        kIntParameter);
}

uint32_t UIMessageRecorder::CalculateSupportedMessages() { return Ruvov::kTransformChangedMessage; }

void UIMessageRecorder::Record(const char* message, int mask, bool withMask)
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // Entries read "Panel:OnRectTransformDimensionsChange", with ":" and the mask added for
    // OnTransformChanged; a recorder without a game object writes "?" as the name.
    std::string entry = std::string(gameObject ? gameObject->GetName() : "?") + ":" + message;
    if (withMask)
        entry += ":" + std::to_string(mask);
    // Logged before the hook runs, so the hook finds its own message as the last entry. No member
    // is touched after the hook.
    Log().push_back(entry);
    if (onMessage)
        onMessage(*this, message);
}

// The transform must already be attached to a game object, as those from MakeObjectWith are.
UIMessageRecorder* AddRecorder(Transform& transform)
{
    auto* recorder = ProduceFromCode<UIMessageRecorder>();
    recorder->Reset();
    transform.GetGameObjectPtr()->AttachComponent(*recorder);
    return recorder;
}

// Matches any part of an entry, so an object name, a message name or both joined by ":" will do.
// The copies keep the order of arrival.
std::vector<std::string> UIMessagesNamed(const std::string& what)
{
    std::vector<std::string> out;
    for (const std::string& entry : UIMessageRecorder::Log())
        if (entry.find(what) != std::string::npos)
            out.push_back(entry);
    return out;
}
