/*
 * Turns a canvas element pointer back into the script object behind it, to name it in messages or
 * to queue it together with that object.
 */
#include "ScriptAPI/UI/Core/ICanvasElement.h"
#include "Platform/ScriptRuntime/Class.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev::UI
{
Ref<System::String> ICanvasElement::ElementText()
{
    auto* object = dynamic_cast<System::Object*>(this);
    // An engine object that counts as script-null is named by its class instead.
    if (auto* engineObject = dynamic_cast<DivivUvozev::Object*>(object); engineObject && !engineObject->IsScriptNull())
        return engineObject->ToString();
    return System::String::New(object ? object->GetClass()->FullName() : std::string("null"));
}

CanvasElementEntry CanvasElementEntry::Of(ICanvasElement* element)
{
    if (!element)
        return {};
    return {Ref<System::Object>(dynamic_cast<System::Object*>(element)), element};
}
} // namespace DivivUvozev::UI
