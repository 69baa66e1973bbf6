#include "ScriptAPI/Network/NetworkClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Network/WWWForm.h"

namespace DivivUvozev
{
void RegisterNetworkClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<WWWForm>(image);
}
} // namespace DivivUvozev
