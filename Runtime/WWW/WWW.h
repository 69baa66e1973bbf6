#pragma once
// The engine's download object. Reference counted (the creator holds the
// first reference); the script side, waiting coroutines and audio streams
// each hold one more. A download whose bytes begin a packed stream hands
// them to a web stream as they arrive. Main thread only, except the count;
// the last reference must be dropped on the thread that started it.
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/MonoCalls/CoroutineYieldSources.h"
#include "Runtime/Core/Lifecycle/DelayedCall.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

class MonoBehaviour;
class WebStream;

class AudioClip;

class WWW : public CoroutineDownload, public AssetBundleDownload
{
public:
    using Headers = std::map<std::string, std::string>;
    static constexpr const char* kVersionHeader = "X-Ruvov-Version";
    static constexpr const char* kVersion = "4.6.5f1";

    // A new download with one reference for the caller. A URL longer than 3
    // characters that begins with "http" gets the version header. A post
    // length of 0 makes a GET. The flag after the headers is ignored.
    static WWW* Create(const char* url, const void* postData, int postLength, const Headers& headers, bool,
                       bool cached, int cacheVersion, uint32_t cacheCrc);

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual int GetDataSize() = 0;
    virtual int GetPartialDataSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    // Not clamped: a body longer than announced goes above 1.
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null when there is no error.
    const char* GetError() override;
    virtual void SetError(const std::string& error);
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders();
    virtual bool IsDownloadFinished() = 0;
    virtual void FinishStream() = 0;
    // 1: access allowed.
    virtual int GetSecurityPolicy();
    // 1 a direct download, 2 a cached one.
    int GetKind() const override = 0;
    virtual WebStream* GetStream();
    virtual bool IsCached();
    virtual void SetThreadPriority(int priority);
    virtual bool IsConnectionDone() const = 0;

    // With a stream, the stream's completion; else the connection's.
    bool IsDone() const override;
    bool IsDone() override { return static_cast<const WWW*>(this)->IsDone(); }
    void Retain() override;
    // Destroys the download with the last reference.
    void Release() override;

    // Resumes the coroutine once the download is done; the wait holds a
    // reference, released with the wait, then the release function runs.
    static void StartCoroutineWait(WWW* www, DelayedCallFunction resume, MonoBehaviour* behaviour, void* coroutine,
                                   DelayedCallCleanup release);
    // Seconds left at the rate so far (elapsed time at least 0.1 s).
    static double CalculateEta(int received, int expected, double startTime);

    // Bundle extraction's view.
    const std::string& GetURL() const override;
    void WaitForWebStream() override { FinishStream(); }
    WebStream* GetWebStream() const override { return m_Stream; }

    int GetReferenceCount() const { return m_RefCount.load(); }

    // The audio clip reading this download: recorded by the clip, cleared when it dies.
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

protected:
    WWW(bool cached, int cacheVersion, uint32_t cacheCrc);
    ~WWW() override;

    // Recognises a packed stream at the start of the data and hands it the
    // bytes received since the last call.
    void FeedStreamData(bool lastChunk);

private:
    WebStream* m_Stream = nullptr;
    bool m_StreamChecked = false;
    int m_BytesFed = 0;
    std::string m_Error;
    bool m_Cached;
    int m_CacheVersion;
    uint32_t m_CacheCrc;
    int m_ThreadPriority = 2;
    std::string m_ResponseHeaders;
    std::atomic<int> m_RefCount{1};
    mutable std::string m_UrlCopy;
    AudioClip* m_AudioClip = nullptr;
};
