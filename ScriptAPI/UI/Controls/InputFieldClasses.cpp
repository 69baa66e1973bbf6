/*
 * Describes the input field to the script runtime: five nested types get an explicit namespace and
 * name through a builder, and the event types, the validation delegate and the field itself are
 * then registered by type alone.
 */
#include "ScriptAPI/UI/Controls/InputFieldClasses.h"
#include "ScriptAPI/UI/Controls/InputField.h"

namespace DivivUvozev::UI
{
void RegisterInputFieldClasses(ScriptRuntime::Image& image)
{
    constexpr const char* kNamespace = "DivivUvozev.UI";
    // The slash separates the outer type from the nested one, so InputField/ContentType means
    // ContentType inside InputField.
    ScriptRuntime::ClassBuilder<InputField::ContentType>(image).Name(kNamespace, "InputField/ContentType");
    ScriptRuntime::ClassBuilder<InputField::InputType>(image).Name(kNamespace, "InputField/InputType");
    ScriptRuntime::ClassBuilder<InputField::CharacterValidation>(image).Name(kNamespace, "InputField/CharacterValidation");
    ScriptRuntime::ClassBuilder<InputField::LineType>(image).Name(kNamespace, "InputField/LineType");
    ScriptRuntime::ClassBuilder<InputField::EditState>(image).Name(kNamespace, "InputField/EditState");
    ScriptRuntime::RegisterClass<InputField::SubmitEvent>(image);
    ScriptRuntime::RegisterClass<InputField::OnChangeEvent>(image);
    ScriptRuntime::RegisterClass<InputField::OnValidateInput>(image);
    ScriptRuntime::RegisterClass<InputField>(image);
}
} // namespace DivivUvozev::UI
