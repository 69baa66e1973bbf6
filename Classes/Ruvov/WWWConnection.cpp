/*
 * Runs each engine download through a delegate object that the engine holds as an opaque pointer.
 * Begin makes the delegate and the request from classes chosen by name, then starts a connection
 * that reports back to the delegate. Each report is passed on to the engine with the delegate's
 * udata, while the received bytes gather in the delegate until the engine releases it. The class
 * names and the kept provider sit in one process-wide record under a mutex. StartWWWConnection has
 * to run before the first download, because it registers the classes that the lookups by name must
 * find.
 */
#include "Classes/Ruvov/WWWConnection.h"

#include "Classes/Ruvov/RuvovProcess.h"
#include "Runtime/Base/Log.h"
#include "Runtime/WWW/WWWConnectionCallbacks.h"

#include <curl/curl.h>

#include <mutex>

namespace
{
constexpr const char* kDelegateClass = WWWConnectionSettings::kDefaultDelegateClass;
constexpr const char* kSelfSignedDelegateClass = "RuvovWWWConnectionSelfSignedCertDelegate";
constexpr const char* kDefaultProviderClass = WWWConnectionSettings::kDefaultProviderClass;
constexpr const char* kProviderProtocol = "RuvovWWWRequestProvider";

// Shared by the whole process: lock its mutex before touching a field.
WWWConnectionSettings& Settings() { return GetRuvovProcess().connections; }

// One part of a parsed URL; empty when absent.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0)
{
    // Starts as null so that curl_free has nothing to do when the part is absent. libcurl
    // allocates the text, so it is copied into the result before it is freed.
    char* text = nullptr;
    std::string result;
    if (curl_url_get(url, part, &text, flags) == CURLUE_OK && text)
        result = text;
    curl_free(text);
    return result;
}

// Part answers an empty string for an absent part, so presence is asked separately. This is how
// m_User and m_Password stay unset, rather than empty, for a URL that has none.
bool HasPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    bool present = curl_url_get(url, part, &text, 0) == CURLUE_OK;
    curl_free(text);
    return present;
}

// Owns one libcurl URL handle for the length of a scope. Part and HasPart read from the handle
// once Parse has answered true.
struct ParsedURL
{
    CURLU* handle = curl_url();
    ~ParsedURL() { curl_url_cleanup(handle); }
    bool Parse(const std::string& text)
    {
        // The flag admits schemes this libcurl cannot transfer. No default scheme is given, so
        // text without one, such as a bare host name, does not parse.
        return !text.empty() && curl_url_set(handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }
};

// The pointer must be one that Begin returned. Begin converts from this exact type, and with two
// base classes a pointer to the other base could hold a different address.
RuvovWWWConnectionDelegate& Of(void* delegate) { return *static_cast<RuvovWWWConnectionDelegate*>(delegate); }

void* Begin(void* udata, const WWWHeaders& headers, const char* url, const char* method, const void* body, int length)
{
    // Owned here until the connection starts: the provider lookup may raise.
    std::unique_ptr<RuvovWWWConnectionDelegate> delegate(
        RuvovWWWConnectionDelegate::NewDelegateWithCStringURL(url, udata));
    // Uses the delegate's URL, not the caller's: InitWithURL has already taken any user and
    // password out of it.
    URLRequest request = RuvovWWWConnectionDelegate::NewRequestForHTTPMethod(method, delegate->url(), headers);
    if (body)
    {
        auto* bytes = static_cast<const uint8_t*>(body);
        request.body.assign(bytes, bytes + length);
        // Replaces a Content-Length entry from the caller's headers, so a body of 5 bytes is sent
        // with "5". A null body adds no such field.
        request.headers["Content-Length"] = std::to_string(length);
    }
    // The delegate owns the connection, which points back to it without owning it. No report can
    // arrive before Begin returns, since reports wait for this thread to pump.
    delegate->setConnection(std::make_unique<URLConnection>(request, delegate.get()));
    // From here the engine owns the delegate and must give it back through RuvovWWWRelease.
    return delegate.release();
}
} // namespace

// The body stays empty and the time-out stays 0, so the transfer has no overall limit; Begin fills
// in the body afterwards.
URLRequest RuvovWWWRequestDefaultProvider::AllocRequestForHTTPMethod(const std::string& method,
                                                                     const std::string& url,
                                                                     const WWWHeaders& headers)
{
    URLRequest request;
    request.method = method;
    request.url = url;
    request.headers = headers;
    return request;
}

RuvovWWWConnectionDelegate* RuvovWWWConnectionDelegate::NewDelegateWithURL(const std::string& url, void* udata)
{
    std::string className;
    {
        WWWConnectionSettings& settings = Settings();
        std::lock_guard<std::mutex> lock(settings.mutex);
        // Copied so that the lookup, the creation and the virtual InitWithURL all run without the
        // lock.
        className = settings.delegateClassName;
    }
    const ShellClass* shellClass = FindShellClass(className);
    if (!shellClass || !IsShellSubclass(className, kDelegateClass))
        throw ShellAssertionFailure("You MUST subclass RuvovWWWConnectionDelegate");
    std::unique_ptr<ShellObject> object(shellClass->create());
    // The check above goes by registered names only; the cast confirms that the created object
    // really has the type.
    auto* delegate = dynamic_cast<RuvovWWWConnectionDelegate*>(object.get());
    if (!delegate)
        throw ShellAssertionFailure("You MUST subclass RuvovWWWConnectionDelegate");
    // A subclass may override this and raise, so the object is let go only after it returns.
    delegate->InitWithURL(url, udata);
    object.release();
    return delegate;
}

RuvovWWWConnectionDelegate* RuvovWWWConnectionDelegate::NewDelegateWithCStringURL(const char* url, void* udata)
{
    ParsedURL parsed;
    std::string text = url ? url : "";
    // Null or unparsable text still gives a delegate, with an empty URL.
    return NewDelegateWithURL(parsed.Parse(text) ? text : std::string(), udata);
}

URLRequest RuvovWWWConnectionDelegate::NewRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                               const WWWHeaders& headers)
{
    RuvovWWWRequestProvider* provider = nullptr;
    {
        WWWConnectionSettings& settings = Settings();
        std::lock_guard<std::mutex> lock(settings.mutex);
        // The lock is held through the creation, so two threads starting their first downloads
        // share one provider. If the lookup raises, nothing is kept and the next download looks
        // again.
        if (!settings.provider)
        {
            const ShellClass* shellClass = FindShellClass(settings.providerClassName);
            if (!shellClass || !ShellClassConformsTo(settings.providerClassName, kProviderProtocol))
                throw ShellAssertionFailure("You MUST implement RuvovWWWRequestProvider protocol");
            settings.provider.reset(shellClass->create());
        }
        provider = dynamic_cast<RuvovWWWRequestProvider*>(settings.provider.get());
    }
    if (!provider)
        throw ShellAssertionFailure("You MUST implement RuvovWWWRequestProvider protocol");
    // Runs outside the lock on a plain pointer into the settings, so StartWWWConnection must not
    // reset the provider while a download is being started.
    return provider->AllocRequestForHTTPMethod(method, url, headers);
}

void RuvovWWWConnectionDelegate::InitWithURL(const std::string& url, void* udata)
{
    m_RetryCount = 0;
    m_URL = url;
    ParsedURL parsed;
    // A URL without a user is kept exactly as given; only one with a user is rebuilt.
    if (parsed.Parse(url) && HasPart(parsed.handle, CURLUPART_USER))
        m_URL = ExtractUserPassFromUrl(url);
    m_UData = udata;
}

std::string RuvovWWWConnectionDelegate::ExtractUserPassFromUrl(const std::string& url)
{
    ParsedURL parsed;
    if (!parsed.Parse(url))
        return url;
    CURLU* handle = parsed.handle;
    // User and password are stored decoded, ready to be sent: "a%3Ab" becomes "a:b". The parts
    // used for the rebuilt URL below stay encoded.
    if (HasPart(handle, CURLUPART_USER))
        m_User = Part(handle, CURLUPART_USER, CURLU_URLDECODE);
    if (HasPart(handle, CURLUPART_PASSWORD))
        m_Password = Part(handle, CURLUPART_PASSWORD, CURLU_URLDECODE);
    std::string rebuilt = Part(handle, CURLUPART_SCHEME) + "://" + Part(handle, CURLUPART_HOST);
    // Only a port written in the URL counts; the scheme's default port is not added.
    if (HasPart(handle, CURLUPART_PORT))
        rebuilt += ":" + Part(handle, CURLUPART_PORT);
    rebuilt += Part(handle, CURLUPART_PATH);
    if (HasPart(handle, CURLUPART_FRAGMENT))
        rebuilt += "#" + Part(handle, CURLUPART_FRAGMENT);
    return rebuilt;
}

void RuvovWWWConnectionDelegate::Cleanup()
{
    m_URL.clear();
    m_ResponseHeader.reset();
    // Cancelled before the data goes, so no later report can fill the buffer again. A second
    // Cleanup finds no connection and does nothing here.
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_Data.clear();
    // Clearing keeps the capacity; this asks for the memory back as well.
    m_Data.shrink_to_fit();
    m_HasData = false;
}

void RuvovWWWConnectionDelegate::DidReceiveResponse(URLConnection& connection, const URLResponse& response)
{
    // A file has no status of its own, so it counts as 200 and passes a null header to the engine.
    m_Status = 200;
    if (response.isHTTP)
    {
        // The status line first: the script side files it under "STATUS".
        std::string header;
        header.reserve(1024);
        if (!response.statusLine.empty())
            header += response.statusLine + "\n";
        for (const auto& [name, value] : response.headers)
            header += name + ": " + value + "\n";
        m_ResponseHeader = std::move(header);
        m_Status = response.statusCode;
        // An unknown length (-1) and a length of 0 both become 0, which DidReceiveData takes as no
        // estimate.
        m_EstimatedLength =
            response.expectedContentLength > 0 ? static_cast<uint32_t>(response.expectedContentLength) : 0;
        // For a 404 the engine hears the status error first and then the response with 404. The
        // cancel in between means that neither data nor a finish follows.
        if (m_Status < 200 || m_Status > 299)
        {
            RuvovWWWOnStatusError(m_UData, m_Status, LocalizedStringForStatusCode(m_Status));
            connection.Cancel();
        }
    }
    RuvovWWWOnResponse(m_UData, m_Status, m_EstimatedLength, m_ResponseHeader ? m_ResponseHeader->c_str() : nullptr);
}

void RuvovWWWConnectionDelegate::DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length)
{
    if (!m_HasData)
    {
        // Reserved once, on the first piece, to limit regrowth; the estimate is only a hint and
        // the data may exceed it.
        m_Data.reserve(m_EstimatedLength ? m_EstimatedLength : 1024);
        m_HasData = true;
    }
    m_Data.insert(m_Data.end(), bytes, bytes + length);
    // Reports the running total, not the piece: pieces of 1000 and 500 bytes give 1000, then 1500.
    RuvovWWWOnData(m_UData, static_cast<int>(m_Data.size()), m_EstimatedLength);
    // RuvovWWWRequestAbort only sets the flag, so the abort takes effect here, after the arriving
    // piece has been stored and reported.
    if (m_ShouldAbort)
        connection.Cancel();
}

void RuvovWWWConnectionDelegate::DidFailWithError(URLConnection&, const std::string& description)
{
    // Bytes received before the failure stay readable until the delegate is released.
    RuvovWWWOnFailure(m_UData, description.c_str());
}

void RuvovWWWConnectionDelegate::DidFinishLoading(URLConnection&) { RuvovWWWOnFinished(m_UData); }

void RuvovWWWConnectionDelegate::DidSendBodyData(URLConnection&, int64_t, int64_t totalWritten,
                                                 int64_t totalExpected)
{
    RuvovWWWOnBodySent(m_UData, static_cast<unsigned>(totalWritten), static_cast<unsigned>(totalExpected));
}

void RuvovWWWConnectionDelegate::WillSendRequestForAuthenticationChallenge(URLConnection& connection,
                                                                           URLAuthenticationChallenge& challenge)
{
    bool handled = false;
    // A subclass goes first. If it sets handled, it must already have answered the challenge,
    // since nothing more is done with it here.
    HandleAuthenticationChallenge(connection, challenge, &handled);
    if (handled)
        return;
    if (challenge.GetMethod() == URLAuthenticationChallenge::kServerTrust)
    {
        challenge.PerformDefaultHandling();
        return;
    }
    // Counts Basic challenges only, as server trust has returned above. The first (count 0) sends
    // the URL's credentials if both are non-empty; a second (count 1) cancels, so the same
    // credentials are not sent over and over.
    bool firstChallenge = m_RetryCount++ == 0;
    if (firstChallenge && m_User && m_Password && !m_User->empty() && !m_Password->empty())
        challenge.UseCredential(*m_User, *m_Password);
    else
        challenge.Cancel();
}

void RuvovWWWConnectionSelfSignedCertDelegate::HandleAuthenticationChallenge(URLConnection& connection,
                                                                             URLAuthenticationChallenge& challenge,
                                                                             bool* success)
{
    *success = false;
    // A Basic challenge is left unanswered with success false, so the base class goes on to the
    // URL's credentials.
    if (challenge.GetMethod() != URLAuthenticationChallenge::kServerTrust)
        return;
    WarningString("Accepting the server of " + connection.GetRequest().url + " without checking its certificate");
    challenge.UseServerTrustCredential();
    *success = true;
}

void SetWWWDelegateClassName(const char* name)
{
    WWWConnectionSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    // The name is checked when the next delegate is made, not here; existing delegates keep their
    // class.
    settings.delegateClassName = name ? name : "";
}

void SetWWWRequestProviderClassName(const char* name)
{
    WWWConnectionSettings& settings = Settings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    // Read only while no provider is kept, so a change after the first download waits for the next
    // StartWWWConnection.
    settings.providerClassName = name ? name : "";
}

void* RuvovWWWBeginGet(void* udata, const WWWHeaders& headers, const char* url)
{
    return Begin(udata, headers, url, "GET", nullptr, 0);
}

void* RuvovWWWBeginPost(void* udata, const WWWHeaders& headers, const char* url, const void* body, int length)
{
    return Begin(udata, headers, url, "POST", body, length);
}

void RuvovWWWRelease(void* delegate)
{
    // Cancels the connection while the delegate is still whole. The pointer, and the bytes and URL
    // text obtained through it, are invalid afterwards.
    Of(delegate).Cleanup();
    delete &Of(delegate);
}

// Null until the first piece arrives. Later pieces may move the buffer, so fetch the pointer again
// after each pump.
const uint8_t* RuvovWWWDataBytes(void* delegate)
{
    const std::vector<uint8_t>* data = Of(delegate).data();
    return data ? data->data() : nullptr;
}

int RuvovWWWDataLength(void* delegate)
{
    const std::vector<uint8_t>* data = Of(delegate).data();
    return data ? static_cast<int>(data->size()) : 0;
}

const char* RuvovWWWUrlString(void* delegate) { return Of(delegate).url().c_str(); }
void RuvovWWWRequestAbort(void* delegate) { Of(delegate).setShouldAbort(true); }

void StartWWWConnection()
{
    {
        // A new start reads the provider setting again.
        WWWConnectionSettings& settings = Settings();
        std::lock_guard<std::mutex> lock(settings.mutex);
        settings.provider.reset();
    }
    RegisterShellClass({kDelegateClass, "", {}, [] { return new RuvovWWWConnectionDelegate; }});
    // Names the default delegate class as its parent, which is what lets NewDelegateWithURL accept
    // it. The provider below is accepted through its listed protocol instead.
    RegisterShellClass({kSelfSignedDelegateClass, kDelegateClass, {}, [] { return new RuvovWWWConnectionSelfSignedCertDelegate; }});
    RegisterShellClass({kDefaultProviderClass, "", {kProviderProtocol}, [] { return new RuvovWWWRequestDefaultProvider; }});
}

WWWConnectionFunctions MakeWWWConnectionFunctions()
{
    WWWConnectionFunctions functions;
    functions.beginGet = &RuvovWWWBeginGet;
    functions.beginPost = &RuvovWWWBeginPost;
    functions.release = &RuvovWWWRelease;
    functions.dataBytes = &RuvovWWWDataBytes;
    functions.dataLength = &RuvovWWWDataLength;
    functions.urlString = &RuvovWWWUrlString;
    functions.requestAbort = &RuvovWWWRequestAbort;
    // Lets the engine pump the calling thread's reports itself; the delivered count is dropped.
    functions.deliverReports = [] { PumpURLConnections(); };
    return functions;
}

