#pragma once
// The counter behind Transform::GetHierarchyEpoch, at a fixed address for as
// long as the process runs, so the script side can read it in place instead
// of asking for it through a call on every step of a walk over children.
#include <atomic>
#include <cstdint>

const std::atomic<uint32_t>& GetTransformHierarchyEpochCounter();
