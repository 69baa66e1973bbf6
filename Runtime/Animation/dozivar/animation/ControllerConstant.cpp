/*
 * Registers two renames under the type string ControllerConstant reports, the new array name being
 * the one its Transfer passes.
 */
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"

#include "Runtime/Core/Serialize/FieldRenames.h"

namespace dozivar
{
void RegisterControllerConstantRenames()
{
    RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
}
} // namespace dozivar
