#pragma once
// The status word every navigation operation answers: one of the three top
// bits plus detail bits. A caller tests the top bits.
#include <cstdint>

using dtStatusCode = uint32_t;

constexpr dtStatusCode kDtFailure = 0x80000000u;
constexpr dtStatusCode kDtSuccess = 0x40000000u;
constexpr dtStatusCode kDtInProgress = 0x20000000u;
constexpr dtStatusCode kDtWrongMagic = 0x00000001u;
constexpr dtStatusCode kDtWrongVersion = 0x00000002u;
constexpr dtStatusCode kDtOutOfMemory = 0x00000004u;
constexpr dtStatusCode kDtInvalidParam = 0x00000008u;
constexpr dtStatusCode kDtBufferTooSmall = 0x00000010u;
constexpr dtStatusCode kDtOutOfNodes = 0x00000020u;
constexpr dtStatusCode kDtPartialResult = 0x00000040u;
constexpr dtStatusCode kDtDetailMask = 0x00FFFFFFu;

inline bool dtStatusFailed(dtStatusCode s) { return (s & kDtFailure) != 0; }
inline bool dtStatusSucceeded(dtStatusCode s) { return (s & kDtSuccess) != 0; }
inline bool dtStatusInProgress(dtStatusCode s) { return (s & kDtInProgress) != 0; }
inline bool dtStatusDetail(dtStatusCode s, dtStatusCode detail) { return (s & detail) != 0; }
