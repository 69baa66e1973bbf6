#pragma once
// Whether objects loaded from disk are checked and repaired before any of
// them wakes (AwakeFromLoadQueue::CheckConsistency). Always on in the
// player; the level-loading benchmark turns it off to show what it costs.
void SetLoadConsistencyChecks(bool enabled);
bool GetLoadConsistencyChecks();
