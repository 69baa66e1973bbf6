#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace
{
constexpr int kSocketTimeoutSeconds = 10;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool SendAll(int socket, const char* data, size_t length)
{
    while (length > 0)
    {
        ssize_t sent = send(socket, data, length, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}

// Reads until the blank line after the headers; extra bytes stay in buffer.
bool ReadHead(int socket, std::string& buffer, size_t& headEnd)
{
    char chunk[8192];
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
    {
        ssize_t got = recv(socket, chunk, sizeof(chunk), 0);
        if (got <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(got));
        if (!std::isupper(static_cast<unsigned char>(buffer[0])))
            return false; // not HTTP (a TLS handshake, say): close at once
    }
    headEnd += 4;
    return true;
}

void SetTimeouts(int socket)
{
    timeval timeout{kSocketTimeoutSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
}
} // namespace

std::string LoopbackHTTPServer::Request::Header(const std::string& lowerName) const
{
    auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

std::string BasicAuthorization(const std::string& user, const std::string& password)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string in = user + ":" + password;
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3)
    {
        uint32_t word = static_cast<uint8_t>(in[i]) << 16;
        if (i + 1 < in.size()) word |= static_cast<uint8_t>(in[i + 1]) << 8;
        if (i + 2 < in.size()) word |= static_cast<uint8_t>(in[i + 2]);
        out += kAlphabet[(word >> 18) & 63];
        out += kAlphabet[(word >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(word >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kAlphabet[word & 63] : '=';
    }
    return "Basic " + out;
}

LoopbackHTTPServer::LoopbackHTTPServer()
{
    m_Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (m_Listener < 0 || bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(m_Listener, 16) != 0 || getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    m_Port = ntohs(address.sin_port);
    m_Handler = [](const Request&) {
        Response response;
        response.body = "hello";
        return response;
    };
    m_Thread = std::thread([this] { Serve(); });
}

LoopbackHTTPServer::~LoopbackHTTPServer()
{
    m_Stop = true;
    m_Thread.join();
    close(m_Listener);
}

std::string LoopbackHTTPServer::URL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LoopbackHTTPServer::SetHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handler = std::move(handler);
}

void LoopbackHTTPServer::Respond(const Response& response)
{
    SetHandler([response](const Request&) { return response; });
}

void LoopbackHTTPServer::DemandBasicAuthentication(const std::string& user, const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ExpectedAuthorization = BasicAuthorization(user, password);
}

std::vector<LoopbackHTTPServer::Request> LoopbackHTTPServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void LoopbackHTTPServer::Serve()
{
    while (!m_Stop)
    {
        pollfd waiting{m_Listener, POLLIN, 0};
        if (poll(&waiting, 1, 10) <= 0)
            continue;
        int client = accept(m_Listener, nullptr, nullptr);
        if (client < 0)
            continue;
        SetTimeouts(client);
        HandleConnection(client);
        close(client);
    }
}

void LoopbackHTTPServer::HandleConnection(int socket)
{
    std::string buffer;
    size_t headEnd = 0;
    if (!ReadHead(socket, buffer, headEnd))
        return;
    Request request;
    size_t lineEnd = buffer.find("\r\n");
    std::string requestLine = buffer.substr(0, lineEnd);
    size_t space = requestLine.find(' ');
    request.method = requestLine.substr(0, space);
    request.target = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
    for (size_t at = lineEnd + 2; at + 2 < headEnd;)
    {
        size_t end = buffer.find("\r\n", at);
        std::string line = buffer.substr(at, end - at);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            size_t value = line.find_first_not_of(' ', colon + 1);
            request.headers[Lower(line.substr(0, colon))] = value == std::string::npos ? "" : line.substr(value);
        }
        at = end + 2;
    }
    size_t bodyLength = std::strtoul(request.Header("content-length").c_str(), nullptr, 10);
    if (Lower(request.Header("expect")) == "100-continue")
        SendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n", 25);
    request.body = buffer.substr(headEnd);
    char chunk[65536];
    while (request.body.size() < bodyLength)
    {
        ssize_t got = recv(socket, chunk, sizeof(chunk), 0);
        if (got <= 0)
            break;
        request.body.append(chunk, static_cast<size_t>(got));
    }

    Response response;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Requests.push_back(request);
        if (!m_ExpectedAuthorization.empty() && request.Header("authorization") != m_ExpectedAuthorization)
        {
            response.status = 401;
            response.reason = "Unauthorized";
            response.headers = {{"WWW-Authenticate", "Basic realm=\"test\""}};
            response.body = "authentication required";
        }
        else
            response = m_Handler(request);
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (!response.omitLength)
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(socket, head.data(), head.size()))
        return;
    size_t bodyBytes = request.method == "HEAD" ? 0 : std::min(response.closeAfter, response.body.size());
    size_t first = std::min(response.pauseAfter, bodyBytes);
    if (!SendAll(socket, response.body.data(), first))
        return;
    if (first < bodyBytes)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(response.pauseMilliseconds));
        SendAll(socket, response.body.data() + first, bodyBytes - first);
    }
    shutdown(socket, SHUT_WR);
}
