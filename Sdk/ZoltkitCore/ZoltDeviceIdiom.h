#pragma once
// The interface idiom of the device this run pretends to be, as the SDK's
// ad code asks it: 1 (the tablet idiom) for a tablet model, else 0; none
// when the device does not answer.
#include <optional>

inline constexpr int kZoltTabletIdiom = 1;

std::optional<int> ZoltDeviceInterfaceIdiom();
// The idiom answered and is the tablet one.
inline bool ZoltIsTablet()
{
    const std::optional<int> idiom = ZoltDeviceInterfaceIdiom();
    return idiom && *idiom == kZoltTabletIdiom;
}
