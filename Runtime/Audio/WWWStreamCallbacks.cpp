/*
 * Serves a growing download as a file. Open makes a record with the read position and a size
 * estimate and hands it back as userData; read and seek work on that record until close deletes
 * it. The download is queried under its partial-data lock, as its data can grow between calls. No
 * call waits for data: what has not arrived shows as a not-ready, end-of-file or failed-seek
 * result.
 */
#include "Runtime/Audio/WWWStreamCallbacks.h"

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/WWW/WWW.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Holds the download's partial-data lock for a scope.
class PartialDataLock
{
public:
    explicit PartialDataLock(WWW& download) : m_Download(download) { m_Download.LockPartialData(); }
    ~PartialDataLock() { m_Download.UnlockPartialData(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

private:
    WWW& m_Download;
};

unsigned EstimateSize(float progress, int received)
{
    const double estimate = (1.0 / double(progress)) * double(received);
    // The test is negated so that infinity and NaN also take this branch; progress 0.25 with 1000
    // bytes passes it and gives 4000.
    if (!(estimate < double(std::numeric_limits<unsigned>::max())))
        return std::numeric_limits<unsigned>::max(); // progress 0: no total announced yet
    return unsigned(estimate);
}
} // namespace

int WWWStreamOpen(const char* name, int, unsigned* fileSize, void** handle, void** userData)
{
    if (name == nullptr || fileSize == nullptr || handle == nullptr || userData == nullptr)
        return AudioKit::kErrInvalidParam;
    WWW& download = *const_cast<WWW*>(reinterpret_cast<const WWW*>(name));
    PartialDataLock lock(download);
    const int received = download.GetPartialDataSize();
    if (received <= 0)
        return AudioKit::kErrNotReady;
    auto* record = new WWWStreamHandle{&download, 0, EstimateSize(download.GetProgress(), received)};
    *fileSize = record->estimatedSize;
    *handle = &download;
    *userData = record;
    return AudioKit::kOK;
}

int WWWStreamClose(void* handle, void* userData)
{
    if (handle != nullptr && userData != nullptr)
        delete static_cast<WWWStreamHandle*>(userData);
    return handle == nullptr ? AudioKit::kErrInvalidParam : AudioKit::kOK;
}

int WWWStreamRead(void* handle, void* buffer, unsigned sizeBytes, unsigned* bytesRead, void* userData)
{
    if (handle == nullptr || userData == nullptr || bytesRead == nullptr)
        return AudioKit::kErrInvalidParam;
    auto& record = *static_cast<WWWStreamHandle*>(userData);
    WWW& download = *static_cast<WWW*>(handle);
    PartialDataLock lock(download);
    const std::uint8_t* data = download.GetPartialData();
    const unsigned received = unsigned(std::max(0, download.GetPartialDataSize()));
    *bytesRead = 0;
    // Must come before the subtraction below, which is unsigned and would wrap to a huge count.
    if (received < record.position)
        return AudioKit::kErrNotReady;
    const unsigned count = std::min(received - record.position, sizeBytes);
    // With nothing to copy, data may be null, which memcpy does not allow even for zero bytes.
    if (count != 0)
        std::memcpy(buffer, data + record.position, count);
    *bytesRead = count;
    record.position += count;
    // A short read says end of file even when more is on its way; the position is kept, so a later
    // read goes on from there.
    return count < sizeBytes ? AudioKit::kErrFileEOF : AudioKit::kOK;
}

int WWWStreamSeek(void* handle, unsigned position, void* userData)
{
    if (handle == nullptr || userData == nullptr)
        return AudioKit::kErrInvalidParam;
    auto& record = *static_cast<WWWStreamHandle*>(userData);
    WWW& download = *static_cast<WWW*>(handle);
    PartialDataLock lock(download);
    const unsigned received = unsigned(std::max(0, download.GetPartialDataSize()));
    if (position > received || position > record.estimatedSize)
        return AudioKit::kErrFileCouldNotSeek;
    record.position = position;
    return AudioKit::kOK;
}
