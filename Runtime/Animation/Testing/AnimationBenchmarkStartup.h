#pragma once
// Benchmark support: one engine start per benchmark process with the scene,
// life-cycle, time and animation classes and the runtime's process tables.
namespace animation_testing
{
void EnsureAnimationBenchmarkEnvironment();
}
