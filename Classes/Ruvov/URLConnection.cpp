/*
 * Loads http, https and file URLs through libcurl, either in the background for a delegate or
 * synchronously on the calling thread. A background connection hands its state to the one transfer
 * thread as a command; the curl callbacks there turn progress into events, which go to the queue
 * of the thread that made the connection. No delegate is called until that thread runs
 * PumpURLConnections. Connection, commands, active transfers and queued events share the state by
 * pointer, so it can outlive the connection. PerformURLRequest uses neither the transfer thread
 * nor the queues.
 */
#include "Classes/Ruvov/URLConnection.h"

#include <curl/curl.h>

#include "Runtime/Base/Assert.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <strings.h>
#include <thread>
#include <unordered_map>

namespace
{
// One report on its way to a delegate. The kind decides which of the other fields mean anything:
// the byte counts go with kBodySent, the method and failure count with kChallenge. The strong
// reference keeps the state alive until the event is delivered or dropped.
struct URLEvent
{
    enum Kind
    {
        kResponse,
        kData,
        kBodySent,
        kFinished,
        kFailed,
        kChallenge,
    };
    URLEvent(Kind eventKind, std::shared_ptr<URLConnectionState> eventState)
        : kind(eventKind), state(std::move(eventState))
    {
    }
    Kind kind;
    std::shared_ptr<URLConnectionState> state;
    URLResponse response;
    std::vector<uint8_t> data;
    std::string error;
    int64_t sent = 0, totalSent = 0, totalExpected = 0;
    URLAuthenticationChallenge::Method method = URLAuthenticationChallenge::kServerTrust;
    int previousFailures = 0;
};

// The reports waiting for one thread.
struct URLEventQueue
{
    // Guards all the fields below. Posting threads, the pump and both wait functions take it.
    std::mutex mutex;
    std::condition_variable ended; // a last report or a challenge was queued
    std::deque<URLEvent> events;
    int endings = 0;               // such reports queued since the last delivery
    int awaitedCount = 0;          // connections waiting on their transfer
};

// Made on a thread's first use. Connection states hold only weak references, so the queue goes
// away with its thread and later posts find nothing to lock.
std::shared_ptr<URLEventQueue>& ThisThreadQueue()
{
    thread_local std::shared_ptr<URLEventQueue> queue = std::make_shared<URLEventQueue>();
    return queue;
}

bool IsFileURL(const std::string& url) { return strncasecmp(url.c_str(), "file:", 5) == 0; }
bool IsHTTPSURL(const std::string& url) { return strncasecmp(url.c_str(), "https:", 6) == 0; }

// Walks the whole map because header names match without regard to case, which a plain map lookup
// would not do. The pointer leads into the map, so it lasts only as long as that entry.
const std::string* FindHeader(const std::map<std::string, std::string>& headers, const char* name)
{
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name) == 0)
            return &value;
    return nullptr;
}

// Puts a fixed sentence for the common failures before curl's own detail, for example "The request
// timed out. (detail)". A null or empty detail adds no brackets, and codes not listed use curl's
// text.
std::string DescribeCurlError(CURLcode code, const char* detail)
{
    const char* text;
    switch (code)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: text = "unsupported URL"; break;
    case CURLE_COULDNT_RESOLVE_HOST: text = "A server with the specified hostname could not be found."; break;
    case CURLE_COULDNT_CONNECT: text = "Could not connect to the server."; break;
    case CURLE_OPERATION_TIMEDOUT: text = "The request timed out."; break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: text = "The network connection was lost."; break;
    case CURLE_TOO_MANY_REDIRECTS: text = "too many HTTP redirects"; break;
    case CURLE_FILE_COULDNT_READ_FILE: text = "The requested URL was not found on this server."; break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        text = "An SSL error has occurred and a secure connection to the server cannot be made.";
        break;
    default: text = curl_easy_strerror(code); break;
    }
    std::string description(text);
    if (detail && *detail)
        description += std::string(" (") + detail + ")";
    return description;
}

// The host of an http or https URL when it lies in the reserved ".invalid"
// domain, else empty. Such names never resolve, so the connection fails at
// once, on the owner's thread, instead of asking the resolver: the failure
// then reaches the delegate at the next delivery, whatever the machine's load.
std::string ReservedInvalidHost(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos || IsFileURL(url))
        return {};
    size_t begin = scheme + 3;
    const size_t end = url.find_first_of("/?#", begin);
    std::string authority = url.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    // The last '@' is the divider, so one inside the user part does not cut the host short.
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    // A bracketed IPv6 literal has colons of its own, which the split at the port below would cut
    // through, and it is never a reserved name.
    if (authority.empty() || authority[0] == '[')
        return {};
    std::string host = authority.substr(0, authority.find(':'));
    std::string name = host;
    // "foo.invalid." is the same name written as fully qualified. The dots go only for the
    // comparison; the returned host keeps them.
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    static constexpr char kReserved[] = ".invalid";
    const size_t length = sizeof(kReserved) - 1;
    // Skipping the leading dot matches the bare name "invalid". The suffix test keeps the dot, so
    // "a.invalid" matches and "notinvalid" does not.
    const bool reserved = strcasecmp(name.c_str(), kReserved + 1) == 0 ||
                          (name.size() > length && strcasecmp(name.c_str() + name.size() - length, kReserved) == 0);
    return reserved ? host : std::string();
}
} // namespace

// Shared by the connection (owner thread), the transfer thread and queued
// reports. The delegate and connection pointers are used on the owner
// thread only; the transfer thread sees the request, the flags and its own
// transfer fields.
struct URLConnectionState : std::enable_shared_from_this<URLConnectionState>
{
    // Written once in the constructor, before any hand-over, so the transfer thread reads it
    // without a lock. Curl also reads the body straight from here during an upload.
    URLRequest request;
    // Not cleared when the connection is destroyed. The destructor cancels, and the pump skips
    // cancelled states before it follows this pointer.
    URLConnection* connection = nullptr;
    URLConnectionDelegate* delegate = nullptr;
    // Weak: a report queued for a thread that has ended would otherwise hold
    // the queue, which holds the report, which holds this state.
    std::weak_ptr<URLEventQueue> queue;
    // Goes from false to true once and never back. The curl callbacks read it to break off a
    // running transfer.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> verifyPeer{true};
    // Set by the owner before it hands a restart to the transfer thread.
    std::string user, password;
    bool useCredential = false;
    // Owner thread: its finish or failure was delivered, so the transfer
    // thread holds nothing of it and a cancel need not wake that thread.
    bool endDelivered = false;
    // Under the owner queue's mutex: handed to the transfer thread, whose
    // end or challenge is not queued yet, and not cancelled.
    bool awaited = false;

    // Transfer thread only.
    CURL* easy = nullptr;
    // Curl does not copy the list, so it is freed only after the handle that uses it.
    curl_slist* headerList = nullptr;
    int parsedStatus = 0;
    std::string statusLine;
    std::map<std::string, std::string> headers;
    // Keeps the response to one report per attempt, whether it is sent at the end of the headers,
    // with the first data or at the finish.
    bool responsePosted = false;
    // Set when a 401 asks for Basic credentials. From then on the answer is held in the two fields
    // below instead of being reported.
    bool challengePending = false;
    URLResponse heldResponse;
    std::vector<uint8_t> heldBody;
    // Start leaves this alone, so it counts across restarts of the same connection.
    int challengesPosted = 0;
    curl_off_t lastUploaded = 0;
    // Curl writes here while the handle exists; Finish reads it after the handle is gone.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Dropped when the owner thread has ended: no one is left to deliver it.
    void Post(URLEvent event)
    {
        // The strong reference keeps the queue alive up to the notify, even if the owner thread
        // ends meanwhile.
        const std::shared_ptr<URLEventQueue> owner = queue.lock();
        if (!owner)
            return;
        // Only a report that ends the transfer or waits for an answer wakes
        // a waiting owner; the ones before it are delivered with it.
        const bool ending = event.kind == URLEvent::kFinished || event.kind == URLEvent::kFailed ||
                            event.kind == URLEvent::kChallenge;
        {
            std::lock_guard<std::mutex> lock(owner->mutex);
            owner->events.push_back(std::move(event));
            owner->endings += ending;
            // Done under the same lock as the push, so an owner that sees the count reach zero
            // also finds the event in its queue.
            if (ending && awaited)
            {
                awaited = false;
                --owner->awaitedCount;
                RUVOV_ASSERT(owner->awaitedCount >= 0);
            }
        }
        if (ending)
            owner->ended.notify_all();
    }
    // Owner thread: counts the connection among those its owner may wait
    // for, from a hand-over to the transfer thread, or no longer. Only the
    // owner waits, so nothing is woken here.
    void SetAwaited(bool now)
    {
        const std::shared_ptr<URLEventQueue> owner = queue.lock();
        if (!owner)
            return;
        std::lock_guard<std::mutex> lock(owner->mutex);
        // The count moves only on a change. A stop for a connection whose end is already queued
        // therefore does not lower it a second time.
        if (awaited == now)
            return;
        awaited = now;
        owner->awaitedCount += now ? 1 : -1;
        RUVOV_ASSERT(owner->awaitedCount >= 0);
    }
    void PostKind(URLEvent::Kind kind)
    {
        URLEvent event{kind, shared_from_this()};
        Post(std::move(event));
    }
};

namespace
{
// The one thread that runs every transfer, over a curl multi handle.
class TransferThread
{
public:
    // kStart begins a transfer or repeats it after a challenge, kStop takes a running one down,
    // and kReleaseHeld reports the held 401 answer without a new request.
    enum CommandKind
    {
        kStart,
        kStop,
        kReleaseHeld,
    };

    // The thread starts with the first call, and the static's destructor joins it at program exit.
    static TransferThread& Get()
    {
        static TransferThread thread;
        return thread;
    }

    // Owner thread.
    void Submit(CommandKind kind, std::shared_ptr<URLConnectionState> state)
    {
        // A cancelled connection's start is dropped by the transfer thread
        // (an answer to a challenge after a cancel), so it is not counted.
        state->SetAwaited(kind != kStop && !state->cancelled);
        {
            // The connection is counted before the command is visible. Otherwise the transfer
            // thread could post the end first, and a count raised after that would never come
            // down.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Commands.push_back({kind, std::move(state)});
        }
        // Wakes curl_multi_poll from another thread. If the thread is not polling yet, its next
        // poll returns at once, so a command queued just after the swap in Run does not wait out
        // the poll's second.
        curl_multi_wakeup(m_Multi);
    }

private:
    struct Command
    {
        CommandKind kind;
        std::shared_ptr<URLConnectionState> state;
    };

    TransferThread()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi = curl_multi_init();
        // Started last, because Run uses the multi handle straight away.
        m_Thread = std::thread([this] { Run(); });
        pthread_setname_np(m_Thread.native_handle(), "URLTransfer");
    }
    // The multi handle is freed only after the join, since the thread uses it until Run returns.
    ~TransferThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Exit = true;
        }
        curl_multi_wakeup(m_Multi);
        m_Thread.join();
        curl_multi_cleanup(m_Multi);
    }

    void Run();
    void Start(const std::shared_ptr<URLConnectionState>& state);
    void Remove(URLConnectionState& state);
    void Finish(const std::shared_ptr<URLConnectionState>& state, CURLcode result);
    void ReleaseHeld(const std::shared_ptr<URLConnectionState>& state);

    CURLM* m_Multi = nullptr;
    std::mutex m_Mutex;
    // Guarded by m_Mutex together with m_Exit. Commands run in the order they were submitted, so a
    // stop never overtakes its start.
    std::vector<Command> m_Commands;
    bool m_Exit = false;
    // Used by the transfer thread only. The callbacks get a raw pointer to the state, and this
    // reference keeps it valid while curl holds the handle.
    std::unordered_map<CURL*, std::shared_ptr<URLConnectionState>> m_Active;
    std::thread m_Thread;
};

// What every transfer of a request asks of curl; answers the header list
// the handle uses until it is cleaned up.
curl_slist* SetRequestOptions(CURL* easy, const URLRequest& request, bool verifyPeer, char* errorBuffer)
{
    // Shared by the background and the synchronous path; each adds its own callbacks. The request,
    // the error buffer and the returned list must outlive the transfer, because curl keeps
    // pointers to the body, the buffer and the list.
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A request may name a file, but a redirect may not lead to one.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    // Curl's timeouts must not use signals in a program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 60L);
    // With the next option this ends a stalled transfer: under one byte per second for 60 seconds
    // counts as a timeout, however long the whole transfer may take.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    // Seconds become milliseconds, so 1.5 gives 1500. Zero or a negative value leaves the total
    // time unlimited.
    if (request.timeoutInterval > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(request.timeoutInterval * 1000.0));
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    const long verify = verifyPeer ? 1L : 0L;
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, verify);
    // Curl takes 2, not 1, as the value that requires the certificate to match the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, verify ? 2L : 0L);
    if (request.method == "GET")
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    else if (request.method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else
    {
        // The body options below already make the request a POST, so another method such as PUT
        // only needs its name replaced.
        if (request.method != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // The size is given outright because a body may contain zero bytes, where curl would
        // otherwise stop counting.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // Curl keeps this pointer and does not copy the body. An empty body passes "" because with
        // null curl would ask a read callback for the data.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.empty() ? "" : reinterpret_cast<const char*>(request.body.data()));
    }
    // An empty "Expect:" stops curl from adding its own "Expect: 100-continue" and waiting for an
    // interim answer before it uploads.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    // To curl "Name:" without a value means remove the header, while "Name;" sends it empty. So
    // X-A with an empty value is passed as "X-A;".
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (value.empty() ? name + ";" : name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    return list;
}

void PostResponse(URLConnectionState& state, const URLResponse& response)
{
    URLEvent event{URLEvent::kResponse, state.shared_from_this()};
    event.response = response;
    state.Post(std::move(event));
    state.responsePosted = true;
}

// Needs a live handle, so it can be called only from the callbacks, not after Remove. The length
// is -1 when the server gave none, and a file counts as status 200 without headers.
URLResponse CurrentResponse(URLConnectionState& state, bool isHTTP)
{
    URLResponse response;
    response.isHTTP = isHTTP;
    response.statusCode = isHTTP ? state.parsedStatus : 200;
    if (isHTTP)
    {
        response.statusLine = state.statusLine;
        response.headers = state.headers;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(state.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    response.expectedContentLength = length;
    return response;
}

// Runs at the blank line that closes each header block. One transfer can have several: interim
// answers, redirects, then the final one, and only the final one is reported or held.
void EndOfHeaders(URLConnectionState& state)
{
    int status = state.parsedStatus;
    if (status >= 100 && status < 200)
        return; // an interim answer
    // A 3xx without Location, such as 304, is a final answer and goes on to be reported.
    if (status >= 300 && status < 400 && FindHeader(state.headers, "Location"))
        return; // followed by curl
    URLResponse response = CurrentResponse(state, true);
    const std::string* challenge = FindHeader(state.headers, "WWW-Authenticate");
    // Only the start of the header value is compared, so a 401 that names another scheme first is
    // reported like any other answer.
    if (status == 401 && challenge && strncasecmp(challenge->c_str(), "Basic", 5) == 0)
    {
        state.challengePending = true;
        state.heldResponse = response;
        return;
    }
    PostResponse(state, response);
}

// Curl calls this once per header line. Returning anything but the full length aborts the
// transfer, which is how a cancel takes effect here.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto& state = *static_cast<URLConnectionState*>(user);
    size_t length = size * count;
    if (state.cancelled)
        return 0;
    // A file has no status line, so any header lines curl makes up for it are passed over.
    if (IsFileURL(state.request.url))
        return length;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // A status line opens a new block, so the headers of a redirect or interim answer are dropped.
    // In "HTTP/1.1 404 Not Found" the space is at 8, and the number is read from 9 on.
    if (line.rfind("HTTP/", 0) == 0)
    {
        state.headers.clear();
        state.statusLine = line;
        size_t space = line.find(' ');
        state.parsedStatus = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
    }
    else if (line.empty())
        EndOfHeaders(state);
    else if (size_t colon = line.find(':'); colon != std::string::npos)
    {
        std::string name = line.substr(0, colon);
        size_t start = line.find_first_not_of(" \t", colon + 1);
        std::string value = start == std::string::npos ? std::string() : line.substr(start);
        // A repeated header is joined to the first: values "a" and "b" under one name become "a,
        // b".
        auto [slot, added] = state.headers.emplace(name, value);
        if (!added)
            slot->second += ", " + value;
    }
    return length;
}

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto& state = *static_cast<URLConnectionState*>(user);
    size_t length = size * count;
    if (state.cancelled)
        return 0;
    auto* bytes = reinterpret_cast<const uint8_t*>(data);
    if (state.challengePending)
    {
        // The delegate may yet answer with credentials, so the body of the 401 is kept back until
        // it decides.
        state.heldBody.insert(state.heldBody.end(), bytes, bytes + length);
        return length;
    }
    // For a file no header block has ended by now, so the response goes out just ahead of the
    // first bytes.
    if (!state.responsePosted)
        PostResponse(state, CurrentResponse(state, !IsFileURL(state.request.url)));
    URLEvent event{URLEvent::kData, state.shared_from_this()};
    // Copied, because curl reuses its buffer once the callback returns.
    event.data.assign(bytes, bytes + length);
    state.Post(std::move(event));
    return length;
}

// Curl also calls this while no data moves, so a cancel is noticed on an idle connection. A
// nonzero result aborts the transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t totalUpload, curl_off_t uploaded)
{
    auto& state = *static_cast<URLConnectionState*>(user);
    if (state.cancelled)
        return 1;
    if (uploaded > state.lastUploaded)
    {
        URLEvent event{URLEvent::kBodySent, state.shared_from_this()};
        // The step since the last report. If curl says 100 and then 250 of 400, the delegate gets
        // 100, 100, 400 and then 150, 250, 400; a repeated 250 posts nothing.
        event.sent = uploaded - state.lastUploaded;
        event.totalSent = uploaded;
        event.totalExpected = totalUpload;
        state.lastUploaded = uploaded;
        state.Post(std::move(event));
    }
    return 0;
}

// Each round takes the waiting commands, lets curl move data, reports the transfers that ended and
// then sleeps until there is more to do.
void TransferThread::Run()
{
    for (;;)
    {
        std::vector<Command> commands;
        bool exit;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Taking the whole list in one swap keeps the lock short, so owners can submit while
            // these commands run.
            commands.swap(m_Commands);
            exit = m_Exit;
        }
        for (Command& command : commands)
        {
            if (command.kind == kStart)
                Start(command.state);
            else if (command.kind == kStop)
                Remove(*command.state);
            else
                ReleaseHeld(command.state);
        }
        // Tested after the commands, so those taken together with the flag are still carried out.
        if (exit)
            break;
        int running = 0;
        // The header, data and progress callbacks run inside this call, on this thread.
        curl_multi_perform(m_Multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_Multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto found = m_Active.find(message->easy_handle);
            if (found == m_Active.end())
                continue;
            // Holds the state through Remove, which erases the map's own reference.
            std::shared_ptr<URLConnectionState> state = found->second;
            // Read before Remove, because curl's message is no longer valid once its handle leaves
            // the multi handle.
            CURLcode result = message->data.result;
            // The handle goes before the end is posted, so when the owner answers a challenge and
            // writes new credentials, no transfer is using the state.
            Remove(*state);
            Finish(state, result);
        }
        // Returns early on socket activity, a curl timer or a wakeup; the second is only the upper
        // limit.
        curl_multi_poll(m_Multi, nullptr, 0, 1000, nullptr);
    }
    while (!m_Active.empty())
        Remove(*m_Active.begin()->second);
}

void TransferThread::Start(const std::shared_ptr<URLConnectionState>& statePointer)
{
    URLConnectionState& state = *statePointer;
    if (state.cancelled)
        return;
    const URLRequest& request = state.request;
    // Reported as an event like other failures, so the delegate hears of it in a pump.
    if (request.url.empty())
    {
        URLEvent event{URLEvent::kFailed, statePointer};
        event.error = "unsupported URL";
        state.Post(std::move(event));
        return;
    }
    // A challenge answer runs the same state again, so whatever the last attempt left is cleared,
    // including a held body that will not be delivered.
    state.parsedStatus = 0;
    state.headers.clear();
    state.statusLine.clear();
    state.responsePosted = false;
    state.challengePending = false;
    state.heldBody.clear();
    state.lastUploaded = 0;
    state.errorBuffer[0] = 0;

    CURL* easy = curl_easy_init();
    curl_slist* list = SetRequestOptions(easy, request, state.verifyPeer, state.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    // Curl calls the progress function only when its progress meter is not switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    // With Basic as the only allowed scheme, curl sends the credentials with the first request
    // instead of waiting for another 401.
    if (state.useCredential)
    {
        curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(easy, CURLOPT_USERNAME, state.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, state.password.c_str());
    }
    state.easy = easy;
    state.headerList = list;
    m_Active[easy] = statePointer;
    // Only registers the transfer. The curl_multi_perform that follows the commands in Run starts
    // it.
    curl_multi_add_handle(m_Multi, easy);
}

void TransferThread::Remove(URLConnectionState& state)
{
    // Nothing is running: the connection never started, has ended or waits on a challenge. A stop
    // may arrive in each of these cases.
    if (!state.easy)
        return;
    // Curl requires a handle to leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(m_Multi, state.easy);
    m_Active.erase(state.easy);
    curl_easy_cleanup(state.easy);
    curl_slist_free_all(state.headerList);
    state.easy = nullptr;
    state.headerList = nullptr;
}

// Turns the end of a transfer into its last event: a challenge, a failure or a finish. A cancelled
// connection posts nothing, as its stop command already took it out of the owner's count.
void TransferThread::Finish(const std::shared_ptr<URLConnectionState>& statePointer, CURLcode result)
{
    URLConnectionState& state = *statePointer;
    if (state.cancelled)
        return;
    // If the connection broke while the 401 body was still arriving, this is skipped and the
    // failure is reported instead.
    if (state.challengePending && result == CURLE_OK)
    {
        URLEvent event{URLEvent::kChallenge, statePointer};
        event.method = URLAuthenticationChallenge::kHTTPBasic;
        // The first challenge carries 0. If the credentials given are refused too, the second
        // carries 1, which lets a delegate stop trying.
        event.previousFailures = state.challengesPosted++;
        state.Post(std::move(event));
        return;
    }
    if (result != CURLE_OK)
    {
        URLEvent event{URLEvent::kFailed, statePointer};
        event.error = DescribeCurlError(result, state.errorBuffer);
        state.Post(std::move(event));
        return;
    }
    if (!state.responsePosted)
    {
        // A body-less answer, or a file: no data callback came.
        URLResponse response;
        // Built here because Remove has already cleared the handle that CurrentResponse asks for
        // the length. An empty file comes this way and gets status 200 and length 0.
        response.isHTTP = !IsFileURL(state.request.url);
        response.statusCode = response.isHTTP ? state.parsedStatus : 200;
        if (response.isHTTP)
            response.statusLine = state.statusLine;
        response.headers = state.headers;
        response.expectedContentLength = 0;
        URLEvent event{URLEvent::kResponse, statePointer};
        event.response = response;
        state.Post(std::move(event));
    }
    state.PostKind(URLEvent::kFinished);
}

// Reports the kept 401 as an ordinary answer, in the order a transfer would: response, data if
// there was a body, finish. It runs on the transfer thread because the held fields belong to it.
void TransferThread::ReleaseHeld(const std::shared_ptr<URLConnectionState>& statePointer)
{
    URLConnectionState& state = *statePointer;
    URLEvent response{URLEvent::kResponse, statePointer};
    response.response = state.heldResponse;
    state.Post(std::move(response));
    if (!state.heldBody.empty())
    {
        URLEvent data{URLEvent::kData, statePointer};
        data.data = std::move(state.heldBody);
        state.Post(std::move(data));
    }
    state.PostKind(URLEvent::kFinished);
}
} // namespace

URLAuthenticationChallenge::URLAuthenticationChallenge(std::shared_ptr<URLConnectionState> state, Method method,
                                                       int previousFailures)
    : m_State(std::move(state)), m_Method(method), m_PreviousFailureCount(previousFailures)
{
}

void URLAuthenticationChallenge::UseCredential(const std::string& user, const std::string& password)
{
    // Only the first answer to a challenge counts, here and in the other three methods, so one
    // challenge cannot submit two commands.
    if (m_Answered)
        return;
    m_Answered = true;
    m_State->user = user;
    m_State->password = password;
    m_State->useCredential = true;
    // Repeats the whole request from the beginning, now with the credentials.
    TransferThread::Get().Submit(TransferThread::kStart, m_State);
}

void URLAuthenticationChallenge::UseServerTrustCredential()
{
    if (m_Answered)
        return;
    m_Answered = true;
    // False for a server trust challenge, and Start then sets up curl without its certificate and
    // host name checks.
    m_State->verifyPeer = m_Method != kServerTrust;
    TransferThread::Get().Submit(TransferThread::kStart, m_State);
}

void URLAuthenticationChallenge::PerformDefaultHandling()
{
    if (m_Answered)
        return;
    m_Answered = true;
    // For server trust the default is to start the transfer with curl's own checks. For Basic it
    // is to pass on the 401 already received, with no second request.
    if (m_Method == kServerTrust)
    {
        m_State->verifyPeer = true;
        TransferThread::Get().Submit(TransferThread::kStart, m_State);
    }
    else
        TransferThread::Get().Submit(TransferThread::kReleaseHeld, m_State);
}

// No transfer runs while a challenge is open, so there is nothing to stop. The failure is queued,
// and the delegate hears of it in a later pump, not during this call.
void URLAuthenticationChallenge::Cancel()
{
    if (m_Answered)
        return;
    m_Answered = true;
    URLEvent event{URLEvent::kFailed, m_State};
    event.error = "The operation couldn't be completed: the authentication challenge was cancelled.";
    m_State->Post(std::move(event));
}

URLConnection::URLConnection(const URLRequest& request, URLConnectionDelegate* delegate)
    : m_State(std::make_shared<URLConnectionState>())
{
    m_State->request = request;
    m_State->connection = this;
    m_State->delegate = delegate;
    // The constructing thread becomes the owner. It has to pump, and the delegate is called there
    // only.
    m_State->queue = ThisThreadQueue();
    // All three branches end in a queued event or a command, so the delegate is never called from
    // inside the constructor.
    if (const std::string host = ReservedInvalidHost(request.url); !host.empty())
    {
        URLEvent event{URLEvent::kFailed, m_State};
        event.error = DescribeCurlError(CURLE_COULDNT_RESOLVE_HOST, ("Could not resolve host: " + host).c_str());
        m_State->Post(std::move(event));
    }
    else if (IsHTTPSURL(request.url))
    {
        // The delegate decides on trust before anything is sent.
        URLEvent event{URLEvent::kChallenge, m_State};
        // No transfer exists until this challenge is answered, so an https connection whose owner
        // does not pump sends nothing.
        event.method = URLAuthenticationChallenge::kServerTrust;
        m_State->Post(std::move(event));
    }
    else
        TransferThread::Get().Submit(TransferThread::kStart, m_State);
}

URLConnection::~URLConnection()
{
    Cancel();
}

void URLConnection::Cancel()
{
    // The exchange lets only the first call act, so the destructor may cancel again after an
    // explicit cancel.
    if (m_State->cancelled.exchange(true))
        return;
    // Reports still queued are dropped by the pump, which checks both the flag and this pointer
    // before each delivery.
    m_State->delegate = nullptr;
    if (!m_State->endDelivered)
        TransferThread::Get().Submit(TransferThread::kStop, m_State);
}

const URLRequest& URLConnection::GetRequest() const { return m_State->request; }
bool URLConnection::VerifiesPeer() const { return m_State->verifyPeer; }

int PumpURLConnections()
{
    // A delegate that polls from inside a delivery gets nothing: the later
    // reports wait for this pass to end, so each connection's stay in order.
    thread_local bool delivering = false;
    if (delivering)
        return 0;
    // Clears the flag on every way out, including an exception thrown by a delegate; otherwise
    // this thread would never deliver again.
    struct DeliveringScope
    {
        bool& flag;
        explicit DeliveringScope(bool& f) : flag(f) { flag = true; }
        ~DeliveringScope() { flag = false; }
    } scope(delivering);
    std::shared_ptr<URLEventQueue> queue = ThisThreadQueue();
    std::deque<URLEvent> events;
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        // The delegates run without the lock, so they can start or cancel connections. What is
        // posted meanwhile waits for the next pass.
        events.swap(queue->events);
        queue->endings = 0;
    }
    int delivered = 0;
    for (URLEvent& event : events)
    {
        URLConnectionState& state = *event.state;
        // Checked for each event, because an earlier delivery in this pass may have cancelled or
        // destroyed the connection.
        if (state.cancelled || !state.delegate)
            continue;
        URLConnection& connection = *state.connection;
        URLConnectionDelegate& delegate = *state.delegate;
        // Counts the reports that reach a delegate, not those skipped above.
        ++delivered;
        switch (event.kind)
        {
        case URLEvent::kResponse: delegate.DidReceiveResponse(connection, event.response); break;
        case URLEvent::kData: delegate.DidReceiveData(connection, event.data.data(), event.data.size()); break;
        case URLEvent::kBodySent:
            delegate.DidSendBodyData(connection, event.sent, event.totalSent, event.totalExpected);
            break;
        case URLEvent::kFinished:
            // Set before the call, since the delegate may destroy the connection inside it and
            // Cancel reads this flag.
            state.endDelivered = true;
            delegate.DidFinishLoading(connection);
            break;
        case URLEvent::kFailed:
            state.endDelivered = true;
            delegate.DidFailWithError(connection, event.error);
            break;
        case URLEvent::kChallenge:
        {
            // The challenge object lives only for this call, so the delegate has to answer before
            // it returns.
            URLAuthenticationChallenge challenge(event.state, event.method, event.previousFailures);
            delegate.WillSendRequestForAuthenticationChallenge(connection, challenge);
            // The connection may be gone by now, so only the state, which the event holds, is
            // looked at. An unanswered challenge gets the default, or the connection would hang.
            if (!challenge.IsAnswered() && !state.cancelled)
                challenge.PerformDefaultHandling();
            break;
        }
        }
    }
    return delivered;
}

// Delivers nothing itself; the caller pumps afterwards. It returns true at once if an ending or
// challenge is already queued and false on timeout. Responses and data alone do not end the wait.
bool WaitForURLConnectionReports(std::chrono::microseconds timeout)
{
    std::shared_ptr<URLEventQueue> queue = ThisThreadQueue();
    std::unique_lock<std::mutex> lock(queue->mutex);
    return queue->ended.wait_for(lock, timeout, [&] { return queue->endings > 0; });
}

// Waits for all of this thread's transfers, where the function above waits for one ending. With
// none running it returns true at once. It delivers nothing either.
bool WaitForURLConnectionsToAnswer(std::chrono::microseconds timeout)
{
    std::shared_ptr<URLEventQueue> queue = ThisThreadQueue();
    std::unique_lock<std::mutex> lock(queue->mutex);
    return queue->ended.wait_for(lock, timeout, [&] { return queue->awaitedCount == 0; });
}

namespace
{
size_t AppendToBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The calling thread's own handles for the transfers it runs itself: a
// multi handle, and an easy handle reset after each transfer and reused,
// so a transfer does not pay for making and freeing one.
struct ThisThreadHandles
{
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    bool easyInUse = false;
    ~ThisThreadHandles()
    {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }
};

ThisThreadHandles& HandlesOfThisThread()
{
    // Runs once per process and before the first handle is made, as curl requires. Curl counts
    // these calls, so the transfer thread's own initialisation does not clash.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    thread_local ThisThreadHandles handles;
    return handles;
}

CURLM* ThisThreadMulti() { return HandlesOfThisThread().multi; }

// The thread's easy handle, or a new one while that one runs a transfer (a
// request made from inside another's callback).
CURL* TakeEasyHandle()
{
    ThisThreadHandles& handles = HandlesOfThisThread();
    if (handles.easyInUse)
        return curl_easy_init();
    handles.easyInUse = true;
    return handles.easy;
}

// Back to the state of a new handle: no option of this transfer is left.
void ReturnEasyHandle(CURL* easy)
{
    ThisThreadHandles& handles = HandlesOfThisThread();
    // A handle that is not the thread's own was made for a single request, so it is freed.
    if (easy != handles.easy)
        return curl_easy_cleanup(easy);
    curl_easy_reset(easy);
    handles.easyInUse = false;
}

// Runs the easy handle to its end on the calling thread, asking `abandoned`
// between waits of at most a millisecond; CURLE_ABORTED_BY_CALLBACK when it said so.
CURLcode RunOnThisThread(CURL* easy, const std::function<bool()>& abandoned)
{
    CURLM* multi = ThisThreadMulti();
    curl_multi_add_handle(multi, easy);
    // Stays as the result when the loop is left because the caller gave up.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (bool done = false; !done;)
    {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
            {
                result = message->data.result;
                done = true;
            }
        // Asked only while the transfer is unfinished, so one that ended in this round still
        // counts. The function must hold a callable, since calling an empty std::function throws.
        if (done || abandoned())
            break;
        // The short limit is what lets `abandoned` be asked again soon, even when the network is
        // silent.
        curl_multi_poll(multi, nullptr, 0, 1, nullptr);
    }
    // Has to come before the caller resets or frees the handle.
    curl_multi_remove_handle(multi, easy);
    return result;
}
} // namespace

// Blocks until the answer is complete. It returns the HTTP status, 200 for a file that was read,
// or 0 when there was no answer: an empty URL, a reserved host, a curl error or an abandoned
// request. A 404 is an answer, so it comes back as 404 with its body.
int PerformURLRequest(const URLRequest& request, std::string& body, const std::function<bool()>& abandoned)
{
    body.clear();
    if (request.url.empty() || !ReservedInvalidHost(request.url).empty())
        return 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* easy = TakeEasyHandle();
    curl_slist* list = SetRequestOptions(easy, request, true, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendToBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode result = RunOnThisThread(easy, abandoned);
    long status = 0;
    // Curl has no response code for a file and would give 0, which means failure here.
    if (result == CURLE_OK && IsFileURL(request.url))
        status = 200;
    else if (result == CURLE_OK)
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Comes after the status is read and before the list is freed, because the handle points to
    // the list until it is reset.
    ReturnEasyHandle(easy);
    curl_slist_free_all(list);
    // A transfer that broke off may have appended part of a body; the caller gets none of it.
    if (status == 0)
        body.clear();
    return int(status);
}

// Exact codes come first, then the hundreds: 404 gives "not found" and 418 falls through to
// "client error". The texts are string literals, so the caller must not free them.
const char* LocalizedStringForStatusCode(int status)
{
    switch (status)
    {
    case 100: return "continue";
    case 101: return "switching protocols";
    case 200: return "no error";
    case 201: return "created";
    case 202: return "accepted";
    case 203: return "non-authoritative information";
    case 204: return "no content";
    case 205: return "reset content";
    case 206: return "partial content";
    case 300: return "multiple choices";
    case 301: return "moved permanently";
    case 302: return "found";
    case 303: return "see other";
    case 304: return "not modified";
    case 305: return "use proxy";
    case 307: return "temporarily redirected";
    case 400: return "bad request";
    case 401: return "unauthorized";
    case 402: return "payment required";
    case 403: return "forbidden";
    case 404: return "not found";
    case 405: return "method not allowed";
    case 406: return "unacceptable";
    case 407: return "proxy authentication required";
    case 408: return "request timed out";
    case 409: return "conflict";
    case 410: return "no longer exists";
    case 411: return "length required";
    case 412: return "precondition failed";
    case 413: return "request too large";
    case 414: return "requested URL too long";
    case 415: return "unsupported media type";
    case 416: return "requested range not satisfiable";
    case 417: return "expectation failed";
    case 500: return "internal server error";
    case 501: return "unimplemented";
    case 502: return "bad gateway";
    case 503: return "service unavailable";
    case 504: return "gateway timed out";
    case 505: return "unsupported version";
    default: break;
    }
    if (status >= 100 && status < 200) return "informational";
    if (status >= 200 && status < 300) return "success";
    if (status >= 300 && status < 400) return "redirected";
    if (status >= 400 && status < 500) return "client error";
    if (status >= 500 && status < 600) return "server error";
    // Codes outside 100 to 599 end here, including the 0 that PerformURLRequest returns on
    // failure.
    return "server error";
}
