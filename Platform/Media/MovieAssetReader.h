#pragma once
// Reads a movie's frames in order as sample buffers, over a time range.
#include "Platform/Media/MovieAsset.h"

#include <string>

class MovieAssetReader
{
public:
    enum Status
    {
        kUnknown = 0,
        kReading = 1,
        kCompleted = 2,
        kFailed = 3,
        kCancelled = 4
    };

    // The frames whose time lies in [start, start + duration).
    MovieAssetReader(std::shared_ptr<const MovieAsset> asset, MediaTime start, MediaTime duration);

    bool StartReading();
    void CancelReading();
    Status GetStatus() const { return m_Status; }
    const std::string& Error() const { return m_Error; }
    // The next frame, or null at the end (completed) or when a frame fails
    // to decode (failed, with the error).
    SampleBufferRef CopyNextSampleBuffer();
    // How many frames were handed out.
    int SamplesRead() const { return m_SamplesRead; }

private:
    std::shared_ptr<const MovieAsset> m_Asset;
    int m_Next = 0;
    int m_SamplesRead = 0;
    MediaTime m_End;
    Status m_Status = kUnknown;
    std::string m_Error;
};
