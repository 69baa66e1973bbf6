/*
 * Runs a download through function pointers installed by the shell. The constructor starts a
 * connection and passes the object itself as udata; the callbacks at the end write progress,
 * errors and completion into it. Received bytes stay with the connection, so the data getters ask
 * for them on each call, while the data, finish and failure callbacks push them on to the base
 * class's stream. The function table has to be installed before a download is constructed.
 */
#include "Runtime/WWW/iPhoneWWW.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/WWW/WWWConnectionCallbacks.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"
#include "Runtime/WebStream/WebStream.h"

#include <cstdio>

namespace
{
WWWConnectionFunctions gFunctions;
} // namespace

void SetWWWConnectionFunctions(const WWWConnectionFunctions& functions) { gFunctions = functions; }
const WWWConnectionFunctions& GetWWWConnectionFunctions() { return gFunctions; }

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const Headers& headers, bool cached,
                     int cacheVersion, uint32_t cacheCrc)
    : WWW(cached, cacheVersion, cacheCrc)
{
    m_StartTime = GetTimeSinceStartup();
    // The object is finished at birth here: m_Connection stays null, so the getters answer null, 0
    // or an empty text and the destructor has nothing to release.
    if (!gFunctions.beginGet || !gFunctions.beginPost)
    {
        m_Error = "No URL connection is installed";
        m_Done = true;
        return;
    }
    if (postData && postLength >= 1)
        m_Connection = gFunctions.beginPost(this, headers, url ? url : "", postData, postLength);
    else
        m_Connection = gFunctions.beginGet(this, headers, url ? url : "");
}

iPhoneWWW::~iPhoneWWW()
{
    if (m_Connection)
        gFunctions.release(m_Connection);
}

bool iPhoneWWW::IsDone() const
{
    // The shell reports on the thread that started the download, in its run
    // loop; a caller that waits by polling would otherwise never see the end.
    if (!m_Done && gFunctions.deliverReports)
        gFunctions.deliverReports();
    // Asked after the delivery, because a report delivered just now may have set m_Done through
    // udata.
    return WWW::IsDone();
}

const uint8_t* iPhoneWWW::GetData() { return m_Connection ? gFunctions.dataBytes(m_Connection) : nullptr; }
const uint8_t* iPhoneWWW::GetPartialData() { return GetData(); }
int iPhoneWWW::GetDataSize() { return m_Connection ? gFunctions.dataLength(m_Connection) : 0; }
int iPhoneWWW::GetPartialDataSize() { return GetDataSize(); }
double iPhoneWWW::GetETA() { return m_Done ? 0.0 : m_Eta; }

void iPhoneWWW::Cancel()
{
    if (!m_Done && m_Connection)
        gFunctions.requestAbort(m_Connection);
}

float iPhoneWWW::GetProgress()
{
    if (m_Done)
        return 1.0f;
    // An announced length of 0 means unknown and would divide by zero below. With 200 announced,
    // 50 bytes received give 0.25.
    if (m_ExpectedLength == 0)
        return 0.0f;
    return static_cast<float>(GetDataSize()) / static_cast<float>(m_ExpectedLength);
}

float iPhoneWWW::GetUploadProgress() { return m_ResponseReceived ? 1.0f : static_cast<float>(m_UploadProgress); }
const char* iPhoneWWW::GetError() { return m_Error.empty() ? nullptr : m_Error.c_str(); }

const char* iPhoneWWW::GetUrl()
{
    const char* url = m_Connection ? gFunctions.urlString(m_Connection) : nullptr;
    return url ? url : "";
}

std::string iPhoneWWW::GetResponseHeaders() { return m_ResponseHeaders; }

void iPhoneWWW::FinishStream()
{
    if (WebStream* stream = GetStream())
        stream->WaitForProcessing();
}

void iPhoneWWW::FeedStream(bool lastChunk) { FeedStreamData(lastChunk); }

int iPhoneWWW::GetExpectedSize()
{
    // The announced length wins even when a stream header is known; the header is read only once
    // it has been parsed.
    if (m_ExpectedLength != 0)
        return static_cast<int>(m_ExpectedLength);
    WebStream* stream = GetStream();
    if (stream && stream->IsHeaderParsed())
        return static_cast<int>(stream->GetHeader().completeFileSize);
    return 0;
}

void RuvovWWWOnStatusError(void* udata, int status, const char* text)
{
    iPhoneWWW& www = *static_cast<iPhoneWWW*>(udata);
    www.m_Done = true;
    char prefix[9];
    // The buffer holds eight characters and the terminator; status 404 with "Not Found" becomes
    // "404: Not Found".
    std::snprintf(prefix, sizeof(prefix), "%d: ", status);
    www.m_Error = std::string(prefix) + (text ? text : "");
}

void RuvovWWWOnResponse(void* udata, int, unsigned expectedLength, const char* headerText)
{
    iPhoneWWW& www = *static_cast<iPhoneWWW*>(udata);
    www.m_ResponseReceived = true;
    www.m_ExpectedLength = expectedLength;
    if (headerText)
        www.m_ResponseHeaders = headerText;
}

void RuvovWWWOnData(void* udata, int receivedLength, unsigned expectedLength)
{
    iPhoneWWW& www = *static_cast<iPhoneWWW*>(udata);
    www.m_Eta = WWW::CalculateEta(receivedLength, static_cast<int>(expectedLength), www.m_StartTime);
    www.FeedStream(false);
}

void RuvovWWWOnFinished(void* udata)
{
    iPhoneWWW& www = *static_cast<iPhoneWWW*>(udata);
    // Set before the last feed, so that code run by the feed already sees the connection as done.
    www.m_Done = true;
    www.FeedStream(true);
}

void RuvovWWWOnFailure(void* udata, const char* error)
{
    iPhoneWWW& www = *static_cast<iPhoneWWW*>(udata);
    www.m_Done = true;
    www.m_Error = error ? error : "";
    // What arrived before the failure is still handed on, marked as the last chunk.
    www.FeedStream(true);
}

void RuvovWWWOnBodySent(void* udata, unsigned totalWritten, unsigned totalExpected)
{
    iPhoneWWW& www = *static_cast<iPhoneWWW*>(udata);
    // Converted before dividing, since integer division would stay at 0 until the end; 512 of 2048
    // gives 0.25.
    www.m_UploadProgress = static_cast<float>(totalWritten) / static_cast<float>(totalExpected);
}
