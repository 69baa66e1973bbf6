#pragma once
// Test support: every failure a test armed in the kit disarmed again, through
// the arming calls themselves (0 disarms), so the next case starts clean.
namespace KitTesting
{
void DisarmInjectedFailures();
} // namespace KitTesting
