/*
 * Holds what downloads share whatever their connection: request headers, reference count, errors
 * and the packed stream. Create returns an iPhoneWWW, which supplies the received bytes through
 * the partial-data calls. FeedStreamData examines those bytes until it is clear whether they form
 * a packed stream, then passes on what is new. Once m_Stream exists, it decides whether the
 * download is done or cached, and its failure is reported if no other error was set.
 */
#include "Runtime/WWW/WWW.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/MonoCalls/DownloadWait.h"
#include "Runtime/WWW/iPhoneWWW.h"
#include "Runtime/WebStream/WebStream.h"
#include "Runtime/WebStream/WebStreamHeader.h"

#include <cstring>

namespace
{
// The signature is a zero-terminated "RuvovWeb" or "RuvovRaw": bytes with no
// zero among the first nine can never start a packed stream. Without this a
// large text download would be parsed again at every chunk.
bool CannotBePackedStream(const uint8_t* data, int size)
{
    constexpr int kSignatureBytes = 9;
    // Fewer than nine bytes settle nothing, as the zero may still come.
    return size >= kSignatureBytes && !std::memchr(data, 0, kSignatureBytes);
}
} // namespace

WWW* WWW::Create(const char* url, const void* postData, int postLength, const Headers& headers, bool, bool cached,
                 int cacheVersion, uint32_t cacheCrc)
{
    Headers sent(headers);
    // The comparison is case-sensitive and also lets "https" through. A version header from the
    // caller is overwritten, but only in the copy.
    if (url && std::strlen(url) > 3 && std::strncmp(url, "http", 4) == 0)
        sent[kVersionHeader] = kVersion;
    return new iPhoneWWW(url, postData, postLength, sent, cached, cacheVersion, cacheCrc);
}

WWW::WWW(bool cached, int cacheVersion, uint32_t cacheCrc)
    : m_Cached(cached), m_CacheVersion(cacheVersion), m_CacheCrc(cacheCrc)
{
}

WWW::~WWW()
{
    if (m_Stream)
        m_Stream->Release();
}

const char* WWW::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    if (m_Stream && m_Stream->IsFailed())
    {
        // Kept in m_Error so that the returned pointer outlives this call; later calls then return
        // it directly.
        m_Error = m_Stream->GetError() + " URL: " + GetUrl();
        return m_Error.c_str();
    }
    return nullptr;
}

void WWW::SetError(const std::string& error) { m_Error = error; }
std::string WWW::GetResponseHeaders() { return m_ResponseHeaders; }
int WWW::GetSecurityPolicy() { return 1; }
WebStream* WWW::GetStream() { return m_Stream; }
bool WWW::IsCached() { return m_Stream ? !m_Stream->GetCacheURL().empty() : m_Cached; }

void WWW::SetThreadPriority(int priority)
{
    // Remembered because the stream may not exist yet; FeedStreamData applies it when it makes
    // one.
    m_ThreadPriority = priority;
    if (m_Stream)
        m_Stream->GetThread().SetPriority(static_cast<ThreadPriority>(priority));
}

// A finished connection is not enough once there is a stream, which may still be working on its
// data.
bool WWW::IsDone() const { return m_Stream ? m_Stream->IsDone() : IsConnectionDone(); }

void WWW::Retain() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }

void WWW::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
    // The caller must not touch the object afterwards.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

const std::string& WWW::GetURL() const
{
    const char* url = const_cast<WWW*>(this)->GetUrl();
    // The returned reference is to this member, so the next call rewrites the text it shows.
    m_UrlCopy = url ? url : "";
    return m_UrlCopy;
}

void WWW::StartCoroutineWait(WWW* www, DelayedCallFunction resume, MonoBehaviour* behaviour, void* coroutine,
                             DelayedCallCleanup release)
{
    WaitForDownload(*www, resume, *behaviour, coroutine, release);
}

double WWW::CalculateEta(int received, int expected, double startTime)
{
    double elapsed = GetTimeSinceStartup() - startTime;
    // The minimum keeps a start just now, or in the future, from giving a zero or negative rate.
    if (elapsed < 0.1)
        elapsed = 0.1;
    double rate = received / elapsed;
    int remaining = expected - received;
    if (remaining < 0)
        remaining = 0;
    return remaining / rate;
}

void WWW::FeedStreamData(bool lastChunk)
{
    if (!m_StreamChecked)
    {
        LockPartialData();
        WebStreamHeader header;
        const uint8_t* data = GetPartialData();
        int size = GetPartialDataSize();
        // No data yet counts as needing more, so the check is repeated at the next call.
        int result = data ? ParseWebStreamHeader(header, data, data + size) : kWebStreamNeedMoreData;
        UnlockPartialData();
        // Either verdict is final: m_StreamChecked stops later chunks from being parsed again.
        if (result == kWebStreamNotAContainer ||
            (result == kWebStreamNeedMoreData && data && CannotBePackedStream(data, size)))
            m_StreamChecked = true;
        else if (result == kWebStreamHeaderComplete)
        {
            m_Stream = m_Cached ? new WebStream(GetUrl(), m_CacheVersion, m_CacheCrc) : new WebStream("", 0, m_CacheCrc);
            m_Stream->GetThread().SetPriority(static_cast<ThreadPriority>(m_ThreadPriority));
            m_Stream->Retain();
            m_StreamChecked = true;
        }
    }
    if (m_Stream)
    {
        LockPartialData();
        int size = GetPartialDataSize();
        // Only bytes past m_BytesFed are new: with 4000 fed and 5000 present, 1000 go out. The
        // last chunk is passed on even when empty, so that the stream learns of the end.
        if (size > m_BytesFed || lastChunk)
            m_Stream->FeedData(GetPartialData() + m_BytesFed, static_cast<uint32_t>(size - m_BytesFed), lastChunk);
        m_BytesFed = size;
        UnlockPartialData();
    }
}
