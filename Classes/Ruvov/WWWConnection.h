#pragma once
// The shell side of the engine's downloads: a connection delegate per
// download (its class chosen by name, by default
// "RuvovWWWConnectionDelegate"), a request provider (by default
// "RuvovWWWRequestDefaultProvider") and the entry points the engine drives
// them through. Callbacks reach the engine's download on the thread that
// started it, when that thread pumps its URL connections.
#include "Classes/Ruvov/ShellClasses.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"

#include <memory>
#include <optional>

using WWWHeaders = WWWConnectionFunctions::Headers;

// The protocol of request providers: makes the request of every download.
class RuvovWWWRequestProvider
{
public:
    virtual ~RuvovWWWRequestProvider() = default;
    virtual URLRequest AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                                 const WWWHeaders& headers) = 0;
};

// A request with that URL and method whose header fields are the headers.
class RuvovWWWRequestDefaultProvider : public ShellObject, public RuvovWWWRequestProvider
{
public:
    URLRequest AllocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                         const WWWHeaders& headers) override;
};

class RuvovWWWConnectionDelegate : public ShellObject, public URLConnectionDelegate
{
public:
    // An instance of the configured delegate class for the URL (empty: no
    // URL); raises when that class is not this one or a subclass.
    static RuvovWWWConnectionDelegate* NewDelegateWithURL(const std::string& url, void* udata);
    // The same for URL text; text that is not a URL gives no URL.
    static RuvovWWWConnectionDelegate* NewDelegateWithCStringURL(const char* url, void* udata);
    // The configured provider's request; the provider class is looked up on
    // first use and kept. Raises when it does not conform to the protocol.
    static URLRequest NewRequestForHTTPMethod(const std::string& method, const std::string& url,
                                              const WWWHeaders& headers);

    virtual void InitWithURL(const std::string& url, void* udata);
    // Keeps the URL's user and password; answers the URL rebuilt from its
    // scheme, host, port, path and fragment only.
    std::string ExtractUserPassFromUrl(const std::string& url);
    // Cancels and drops the connection and the received data.
    void Cleanup();

    void DidReceiveResponse(URLConnection& connection, const URLResponse& response) override;
    void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidFailWithError(URLConnection& connection, const std::string& description) override;
    void DidFinishLoading(URLConnection& connection) override;
    void DidSendBodyData(URLConnection& connection, int64_t sent, int64_t totalWritten,
                         int64_t totalExpected) override;
    void WillSendRequestForAuthenticationChallenge(URLConnection& connection,
                                                   URLAuthenticationChallenge& challenge) override;
    // A subclass may answer a challenge itself and set success.
    virtual void HandleAuthenticationChallenge(URLConnection&, URLAuthenticationChallenge&, bool* success)
    {
        *success = false;
    }

    const std::string& url() const { return m_URL; }
    const std::optional<std::string>& user() const { return m_User; }
    const std::optional<std::string>& password() const { return m_Password; }
    URLConnection* connection() const { return m_Connection.get(); }
    void setConnection(std::unique_ptr<URLConnection> connection) { m_Connection = std::move(connection); }
    const std::vector<uint8_t>* data() const { return m_HasData ? &m_Data : nullptr; }
    void* udata() const { return m_UData; }
    bool shouldAbort() const { return m_ShouldAbort; }
    void setShouldAbort(bool abort) { m_ShouldAbort = abort; }
    int status() const { return m_Status; }

private:
    void* m_UData = nullptr;
    std::unique_ptr<URLConnection> m_Connection;
    std::string m_URL;
    std::optional<std::string> m_User;
    std::optional<std::string> m_Password;
    std::optional<std::string> m_ResponseHeader;
    int m_Status = 200;
    uint32_t m_EstimatedLength = 0;
    int m_RetryCount = 0;
    std::vector<uint8_t> m_Data;
    bool m_HasData = false;
    bool m_ShouldAbort = false;
};

// Trusts every server without checking its certificate (logs a warning for
// each server it accepts so).
class RuvovWWWConnectionSelfSignedCertDelegate : public RuvovWWWConnectionDelegate
{
public:
    bool CanAuthenticateAgainstProtectionSpace() const { return true; }
    void HandleAuthenticationChallenge(URLConnection& connection, URLAuthenticationChallenge& challenge,
                                       bool* success) override;
};

// The class-name settings; set them before the first download. The
// provider is made from its setting at the first download after the
// connection is installed, and kept until the next install.
void SetWWWDelegateClassName(const char* name);
void SetWWWRequestProviderClassName(const char* name);

void* RuvovWWWBeginGet(void* udata, const WWWHeaders& headers, const char* url);
void* RuvovWWWBeginPost(void* udata, const WWWHeaders& headers, const char* url, const void* body, int length);
void RuvovWWWRelease(void* delegate);
const uint8_t* RuvovWWWDataBytes(void* delegate);
int RuvovWWWDataLength(void* delegate);
const char* RuvovWWWUrlString(void* delegate);
void RuvovWWWRequestAbort(void* delegate);

// The shell's start: registers the three classes and forgets the kept
// provider. The entry points reach the engine in the record the shell hands
// its start-up (ShellEngineServices.h).
void StartWWWConnection();
WWWConnectionFunctions MakeWWWConnectionFunctions();
