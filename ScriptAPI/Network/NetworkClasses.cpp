/*
 * Registers WWWForm as a script class in the caller's image and passes the reset of static fields
 * to WWWTranscoder.
 */
#include "ScriptAPI/Network/NetworkClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Network/WWWForm.h"
#include "ScriptAPI/Network/WWWTranscoder.h"

namespace DivivUvozev
{
void RegisterNetworkClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<WWWForm>(image);
}

void ResetNetworkStatics() { WWWTranscoder::ResetStatics(); }
} // namespace DivivUvozev
