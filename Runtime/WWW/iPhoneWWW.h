#pragma once
// The download over the shell's URL connection: the connection callbacks
// (WWWConnectionCallbacks.h) update it on the thread that started it.
#include "Runtime/WWW/WWW.h"

class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const void* postData, int postLength, const Headers& headers, bool cached,
              int cacheVersion, uint32_t cacheCrc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    int GetDataSize() override;
    int GetPartialDataSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override;
    std::string GetResponseHeaders() override;
    bool IsDownloadFinished() override { return m_Done; }
    void FinishStream() override;
    int GetKind() const override { return 1; }
    bool IsConnectionDone() const override { return m_Done; }
    // Not done yet: the shell first delivers this thread's waiting reports,
    // so that a caller polling in a loop sees the download move on.
    bool IsDone() const override;
    bool IsDone() override { return static_cast<const iPhoneWWW*>(this)->IsDone(); }

    virtual void FeedStream(bool lastChunk);
    // The announced length; else the stream's total size once its header
    // is known; else 0.
    virtual int GetExpectedSize();

private:
    friend void RuvovWWWOnStatusError(void*, int, const char*);
    friend void RuvovWWWOnResponse(void*, int, unsigned, const char*);
    friend void RuvovWWWOnData(void*, int, unsigned);
    friend void RuvovWWWOnFinished(void*);
    friend void RuvovWWWOnFailure(void*, const char*);
    friend void RuvovWWWOnBodySent(void*, unsigned, unsigned);

    ~iPhoneWWW() override;

    void* m_Connection = nullptr;
    std::string m_ResponseHeaders;
    std::string m_Error;
    double m_StartTime = 0.0;
    double m_Eta = 0.0;
    double m_UploadProgress = 0.0;
    uint32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};
