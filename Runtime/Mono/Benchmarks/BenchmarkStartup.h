#pragma once
// The engine classes the benchmarks make objects of, started once.
void StartBenchmarkObjects();
