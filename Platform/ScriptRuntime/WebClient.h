#pragma once
// System.Net.WebClient: a blocking HTTP client over libcurl. OpenRead
// fetches the whole answer before it returns and hands it back as a stream;
// every request is bounded by Timeout (milliseconds), so a silent server
// cannot block the caller for ever. Failures (no connection, the time-out,
// an answer of status 400 or more) raise System.Net.WebException.
#include <cstdint>
#include <string>
#include "Platform/ScriptRuntime/Disposable.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO
{
// A read-only stream over bytes already received.
class Stream : public IDisposable
{
public:
    int64_t Length() const { return static_cast<int64_t>(m_Bytes.size()); }
    // Copies up to count bytes from the position; 0 at the end or once closed.
    int32_t Read(uint8_t* buffer, int32_t count);
    void Close() { m_Closed = true; }
    void Dispose() override { Close(); }

    static Ref<Stream> FromBytes(std::string bytes);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Stream>& builder);

private:
    std::string m_Bytes;
    size_t m_Position = 0;
    bool m_Closed = false;
};
} // namespace System::IO

namespace System::Net
{
class WebException : public InvalidOperationException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WebException>& builder);
};

class WebClient : public IDisposable
{
public:
    static constexpr int32_t kDefaultTimeoutMilliseconds = 100000;

    // ArgumentNullException for null, WebException for every failure.
    Ref<IO::Stream> OpenRead(Ref<String> address);
    // Posts the text (UTF-8) and answers the server's answer as text; the
    // same errors as OpenRead, ArgumentNullException for a null data too.
    Ref<String> UploadString(Ref<String> address, Ref<String> data);
    void Dispose() override {}

    int32_t Timeout() const { return m_Timeout; }
    // ArgumentOutOfRangeException below 1.
    void set_Timeout(int32_t milliseconds);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WebClient>& builder);

private:
    // The answer's bytes; a non-null body is posted.
    std::string Transfer(const Ref<String>& address, const std::string* body);

    int32_t m_Timeout = kDefaultTimeoutMilliseconds;
};
} // namespace System::Net
