#pragma once
// DivivUvozev.UI.ICanvasElement: what the canvas update registry queues. An
// implementer is a script object (most are components); the registry keeps
// it alive while it is queued.
#include <cstddef>
#include <cstdint>
#include <functional>
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/CanvasUpdate.h"

namespace DivivUvozev::UI
{
class ICanvasElement
{
public:
    virtual ~ICanvasElement() = default;
    // The work of one stage; called once per stage of the pass it is queued for.
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // Sorts the layout queue and is the context of logged errors.
    virtual Ref<Transform> transform() = 0;
    virtual bool IsDestroyed() = 0;

    // How the queues tell elements apart: each element is itself by default.
    virtual std::size_t ElementHash() const { return std::hash<const void*>()(this); }
    virtual bool ElementEquals(const ICanvasElement& other) const { return this == &other; }
    // The element's text form in logged messages: the engine object's text, or its class name.
    virtual Ref<System::String> ElementText();
};

// A queued element with the script object that carries it, keyed in the
// queues by the element's own equality.
struct CanvasElementEntry
{
    using Key = const ICanvasElement*;

    Ref<System::Object> object;
    ICanvasElement* element = nullptr;

    // The element of a script object; an empty entry for none.
    static CanvasElementEntry Of(ICanvasElement* element);
    Key key() const { return element; }
    static std::size_t HashKey(Key key) { return key->ElementHash(); }
    // The table compares real keys with its marks 0 and 1: only those by address.
    static bool KeysEqual(Key a, Key b)
    {
        if (a == b)
            return true;
        auto mark = [](Key k) { return reinterpret_cast<std::uintptr_t>(k) <= 1; };
        return !mark(a) && !mark(b) && a->ElementEquals(*b);
    }
};
} // namespace DivivUvozev::UI
