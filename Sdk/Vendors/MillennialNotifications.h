#pragma once
// The notifications the Millennial Media library posts on the default
// notification center; the user information holds the ad object they are
// about (a const HostView*, or none for an interstitial).
inline constexpr const char* kMillennialAdWasTappedNotification = "MillennialMediaAdWasTapped";
inline constexpr const char* kMillennialAdModalWillAppearNotification = "MillennialMediaAdModalWillAppear";
inline constexpr const char* kMillennialAdModalDidAppearNotification = "MillennialMediaAdModalDidAppear";
inline constexpr const char* kMillennialAdModalWillDismissNotification = "MillennialMediaAdModalWillDismiss";
inline constexpr const char* kMillennialAdModalDidDismissNotification = "MillennialMediaAdModalDidDismiss";
