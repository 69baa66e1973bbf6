/*
 * Hands out one decoded frame per call, moving through its states in one direction: reading starts
 * once, then ends as completed, failed or cancelled. Another pass over the movie needs a new
 * reader.
 */
#include "Platform/Media/MovieAssetReader.h"

MovieAssetReader::MovieAssetReader(std::shared_ptr<const MovieAsset> asset, MediaTime start, MediaTime duration)
    : m_Asset(std::move(asset))
{
    while (m_Next < m_Asset->FrameCount() && m_Asset->FrameTime(m_Next) < start)
        ++m_Next;
    // The end is exclusive: for 2 s at 30 fps it is unit 1200, and the last frame, 59, is at 1180.
    m_End = MediaTime::FromSeconds(start.Seconds() + duration.Seconds(), kMovieTimescale);
}

bool MovieAssetReader::StartReading()
{
    if (m_Status != kUnknown)
        return false;
    m_Status = kReading;
    return true;
}

void MovieAssetReader::CancelReading()
{
    // Cancelling before the start also blocks StartReading; a completed or failed status is kept.
    if (m_Status == kReading || m_Status == kUnknown)
        m_Status = kCancelled;
}

SampleBufferRef MovieAssetReader::CopyNextSampleBuffer()
{
    if (m_Status != kReading)
        return nullptr;
    if (m_Next >= m_Asset->FrameCount() || !(m_Asset->FrameTime(m_Next) < m_End))
    {
        m_Status = kCompleted;
        return nullptr;
    }
    PixelBufferRef image = m_Asset->ReadFrame(m_Next, m_Error);
    if (!image)
    {
        m_Status = kFailed;
        return nullptr;
    }
    auto sample = std::make_shared<SampleBuffer>();
    sample->image = std::move(image);
    sample->presentationTime = m_Asset->FrameTime(m_Next++);
    ++m_SamplesRead;
    return sample;
}
