#pragma once
// The registration of each bindings file of this module.
void RegisterLocalNotificationBindings();
void RegisterGameCenterBindings();
void RegisterGcLeaderboardBindings();
