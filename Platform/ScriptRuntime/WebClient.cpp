/*
 * Runs blocking HTTP transfers through libcurl and presents the answers to scripts. OpenRead and
 * UploadString both go through Transfer, which sets up a fresh handle, collects the whole body in
 * a string and raises on failure. OpenRead then moves that string into a Stream, which is read
 * from memory and needs no connection; UploadString turns it into a script string.
 */
#include "Platform/ScriptRuntime/WebClient.h"
#include <algorithm>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::IO
{
int32_t Stream::Read(uint8_t* buffer, int32_t count)
{
    if (m_Closed || count <= 0)
        return 0;
    // m_Position grows only by n and so never passes the size, which keeps this subtraction from
    // wrapping. n is at most count, so it also fits the int32_t result.
    const size_t n = std::min(static_cast<size_t>(count), m_Bytes.size() - m_Position);
    std::memcpy(buffer, m_Bytes.data() + m_Position, n);
    m_Position += n;
    return static_cast<int32_t>(n);
}

Ref<Stream> Stream::FromBytes(std::string bytes)
{
    Ref<Stream> stream = MakeRef<Stream>();
    stream->m_Bytes = std::move(bytes);
    return stream;
}

void Stream::DescribeScriptClass(ScriptRuntime::ClassBuilder<Stream>& builder)
{
    builder.Name("System.IO", "Stream")
        .Base<IDisposable>()
        .Method<&Stream::Length>("get_Length")
        .Method<&Stream::Close>("Close")
        .Method<&Stream::Dispose>("Dispose");
}
} // namespace System::IO

namespace System::Net
{
namespace
{
// libcurl may call this many times for one body. It takes any return value other than the number
// of bytes offered as a write error and ends the transfer.
size_t AppendReceived(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct EasyDeleter
{
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
} // namespace

void WebClient::set_Timeout(int32_t milliseconds)
{
    // Zero has to be refused because libcurl reads a timeout of 0 as no limit at all.
    if (milliseconds < 1)
        ScriptRuntime::Raise<ArgumentOutOfRangeException>("Timeout must be positive.\nParameter name: value");
    m_Timeout = milliseconds;
}

Ref<IO::Stream> WebClient::OpenRead(Ref<String> address) { return IO::Stream::FromBytes(Transfer(address, nullptr)); }

Ref<String> WebClient::UploadString(Ref<String> address, Ref<String> data)
{
    if (!data.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: data");
    // Has to live until Transfer returns, because libcurl is given a pointer to these bytes.
    const std::string body = data->ToUTF8();
    return String::New(Transfer(address, &body));
}

std::string WebClient::Transfer(const Ref<String>& address, const std::string* posted)
{
    if (!address.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: address");
    const std::string url = address->ToUTF8();
    // Owned from here on, so the handle is released on the normal return and when a later step
    // raises.
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        ScriptRuntime::Raise<WebException>("The request could not be created.");
    std::string body;
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    // Limits the request, and on the next line its redirects, to HTTP and HTTPS; libcurl would
    // otherwise accept other schemes it was built with.
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process and
    // not just this thread.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 10L);
    // Covers the transfer as a whole, redirects included, and not each wait for data.
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(m_Timeout));
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &AppendReceived);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    if (posted)
    {
        // The explicit size lets a body with NUL bytes go out whole; without it libcurl would
        // measure the data with strlen. Setting POSTFIELDS also makes the request a POST, and the
        // bytes are not copied.
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(posted->size()));
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, posted->data());
    }
    const CURLcode result = curl_easy_perform(easy.get());
    if (result == CURLE_OPERATION_TIMEDOUT)
        ScriptRuntime::Raise<WebException>("The operation has timed out.");
    // This also catches an eleventh redirect, which libcurl reports as an error of its own.
    if (result != CURLE_OK)
        ScriptRuntime::Raise<WebException>(std::string("Error: ") + curl_easy_strerror(result));
    // libcurl counts an answer such as 404 as a successful transfer here, so the status needs its
    // own test.
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        ScriptRuntime::Raise<WebException>("The remote server returned an error: (" + std::to_string(status) + ").");
    return body;
}

void WebException::DescribeScriptClass(ScriptRuntime::ClassBuilder<WebException>& builder)
{
    builder.Name("System.Net", "WebException").Base<InvalidOperationException>().Flags(ScriptRuntime::kClassSerializable);
}

void WebClient::DescribeScriptClass(ScriptRuntime::ClassBuilder<WebClient>& builder)
{
    builder.Name("System.Net", "WebClient")
        .Base<IDisposable>()
        .Method<&WebClient::OpenRead>("OpenRead")
        .Method<&WebClient::UploadString>("UploadString")
        .Method<&WebClient::Dispose>("Dispose")
        .Method<&WebClient::Timeout>("get_Timeout")
        .Method<&WebClient::set_Timeout>("set_Timeout");
}
} // namespace System::Net
