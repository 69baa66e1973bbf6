#pragma once
// What the processor offers beyond the build's baseline, asked once.

// Whether eight-lane AVX2 code may run (x86-64 only).
inline bool CpuHasAvx2()
{
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}
