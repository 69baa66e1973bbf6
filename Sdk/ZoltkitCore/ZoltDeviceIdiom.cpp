#include "Sdk/ZoltkitCore/ZoltDeviceIdiom.h"

#include "Platform/Application/DeviceProfile.h"

std::optional<int> ZoltDeviceInterfaceIdiom()
{
    return GetDeviceProfile().model.rfind("iPad", 0) == 0 ? kZoltTabletIdiom : 0;
}
