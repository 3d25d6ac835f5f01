// Attaching to a browser the user started with --remote-debugging-port: the
// browser's WebSocket, found through its /json/version page, on a loopback
// address only (any local process could drive a browser through such a
// port, so we never reach out beyond this machine).

#include <arpa/inet.h>
#include <netdb.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>

#include "untBrowserInt.h"
#include "untDevToolsPipe.h"

namespace {

// A frame larger than this ends the connection: no DevTools message comes
// near it, and a broken peer must not make us allocate without bound.
constexpr std::uint64_t kMaxFrame = 256ull << 20;

// An empty host or port marks an address that could not be split; connectLoopback refuses both.
struct HostPort {
    std::string host;
    std::string port;
};

using Clock = std::chrono::steady_clock;

// The set-up of an attachment: each of its waits ends at Deadline, after
// which it fails saying what it waited for.
struct SetUp {
    // A point in time, not a span, so several waits and retries share one limit. Timeout is kept
    // only for the message.
    Clock::time_point deadline;
    std::chrono::milliseconds timeout;
    std::string address;

    // Waits until Fd is ready for Events; throws once the deadline passed.
    void wait(int fd, short events, const char* what) const {
        for (;;) {
            // Computed anew on each round, so an interrupted poll does not start the full wait
            // again.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{fd, events, 0};
            // With less than a millisecond left poll is not called at all: a negative time would
            // make it wait for ever.
            const int n = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
            if (n < 0 && errno == EINTR) continue;
            // Readiness includes errors and hang-ups, which poll reports unasked; the caller's
            // next socket call finds out which it was.
            if (n > 0) return;
            throw BrowserError("no answer from the browser at " + address + " to " + what + " within " +
                               std::to_string(timeout.count()) + " ms");
        }
    }
};

// "[::1]:9222" gives "::1" and "9222", "localhost:9222" gives "localhost" and "9222". Without a
// colon the port stays empty, and a bracket that is not closed leaves both empty.
HostPort splitAddress(const std::string& address) {
    HostPort hp;
    if (!address.empty() && address.front() == '[') {
        const auto close = address.find(']');
        if (close == std::string::npos) return hp;
        hp.host = address.substr(1, close - 1);
        if (close + 1 < address.size() && address[close + 1] == ':') hp.port = address.substr(close + 2);
        return hp;
    }
    // The last colon separates the port, so "::1:9222" without brackets still splits into "::1"
    // and "9222".
    const auto colon = address.rfind(':');
    if (colon == std::string::npos) return {address, ""};
    return {address.substr(0, colon), address.substr(colon + 1)};
}

bool isLoopbackAddress(const sockaddr* sa) {
    if (sa->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (sa->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
        return IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
    return false;
}

// Connects to a loopback address: every address the name resolves to must
// be loopback, so a name cannot lead elsewhere.
int connectLoopback(const HostPort& hp, const SetUp& setUp) {
    if (!IsLoopbackHost(hp.host) || hp.port.empty())
        throw BrowserError("only a loopback address can be attached to: " + hp.host);
    addrinfo hints{};
    // Without a socket type the resolver would list each address once per type. The family is left
    // open, so IPv4 and IPv6 results are both tried.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(hp.host.c_str(), hp.port.c_str(), &hints, &found) != 0 || !found)
        throw BrowserError("cannot resolve " + hp.host);
    int fd = -1;
    for (addrinfo* ai = found; ai; ai = ai->ai_next) {
        // A result outside loopback is passed over and the next one tried; if no result is left,
        // the connection fails below.
        if (!isLoopbackAddress(ai->ai_addr)) continue;
        fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
        if (fd < 0) continue;
        // Connected without blocking, so that the connection too has its
        // time limit; the socket blocks again afterwards.
        bool connected = ::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0;
        // The connection is under way. Writability only says that the attempt has finished;
        // SO_ERROR then says whether it worked.
        if (!connected && errno == EINPROGRESS) {
            // Running out of time ends the whole attempt, not just this address, since the
            // deadline is shared. The socket and the address list are both released before the
            // error goes on.
            try {
                setUp.wait(fd, POLLOUT, "the connection");
            } catch (...) {
                ::close(fd);
                ::freeaddrinfo(found);
                throw;
            }
            int error = 0;
            socklen_t size = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        if (connected) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            break;
        }
        ::close(fd);
        // Reset so that, after the last address has failed, the test below does not take a closed
        // descriptor for a connection.
        fd = -1;
    }
    ::freeaddrinfo(found);
    if (fd < 0) throw BrowserError("no browser answers at " + hp.host + ":" + hp.port);
    // The caller owns the descriptor and must close it.
    return fd;
}

void sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the program.
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw BrowserError("the browser connection is closed");
        done += static_cast<std::size_t>(n);
    }
}

// Reads up to the end of the HTTP head; what came after it stays in Rest.
std::string readHttpHead(int fd, std::string& rest, const SetUp& setUp, const char* what) {
    std::string data;
    char chunk[4096];
    while (data.find("\r\n\r\n") == std::string::npos) {
        // Tested before each read, so the head can pass 65536 bytes by at most one chunk.
        if (data.size() > 65536) throw BrowserError("the browser's answer is too long");
        // The socket blocks, so recv alone would have no time limit; waiting first keeps each read
        // within the deadline.
        setUp.wait(fd, POLLIN, what);
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw BrowserError("the browser closed the connection");
        data.append(chunk, static_cast<std::size_t>(n));
    }
    const auto end = data.find("\r\n\r\n") + 4;
    // A read can run past the blank line. For the version query these bytes begin the body; for
    // the WebSocket they are the first frames, and losing them would put the frame reader out of
    // step.
    rest = data.substr(end);
    return data.substr(0, end);
}

// Three bytes become four digits, and missing bytes become '='. The single byte 0x4D gives v =
// 0x4D0000, digits 19 and 16, so "TQ==". The 16-byte key always makes 24 characters.
std::string base64(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < size; i += 3) {
        const unsigned v = (data[i] << 16) | ((i + 1 < size ? data[i + 1] : 0) << 8) | (i + 2 < size ? data[i + 2] : 0);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < size ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < size ? kDigits[v & 63] : '=';
    }
    return out;
}

// The WebSocket path of the browser target, from its /json/version page.
std::string browserSocketPath(const HostPort& hp, const SetUp& setUp) {
    // This connection serves one query only and is closed on every way out; the WebSocket gets its
    // own.
    const int fd = connectLoopback(hp, setUp);
    std::string rest;
    try {
        sendAll(fd, "GET /json/version HTTP/1.1\r\nHost: " + hp.host + ":" + hp.port + "\r\nConnection: close\r\n\r\n");
        const std::string head = readHttpHead(fd, rest, setUp, "the version query");
        // Twelve characters cover the version and the status code; the reason text after them does
        // not matter.
        if (head.compare(0, 12, "HTTP/1.1 200") != 0) throw BrowserError("the browser refused /json/version");
        // The body is a JSON object: read until it is whole (the browser may
        // keep the connection open after it).
        char chunk[4096];
        // Completeness is judged by the JSON itself, with no use of a length header: {"a":1 reads
        // on, {"a":1} stops.
        while (!nlohmann::json::accept(rest)) {
            if (rest.size() > 65536) throw BrowserError("the browser's answer is too long");
            setUp.wait(fd, POLLIN, "the version query");
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            // A connection that ends early leaves a body that does not parse, which is then
            // reported as a missing WebSocket address.
            if (n <= 0) break;
            rest.append(chunk, static_cast<std::size_t>(n));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    const nlohmann::json info = nlohmann::json::parse(rest, nullptr, false);
    const auto field = info.is_object() ? info.find("webSocketDebuggerUrl") : info.end();
    const std::string url = info.is_object() && field != info.end() && field->is_string() ? field->get<std::string>() : "";
    const std::string prefix = "ws://";
    if (url.compare(0, prefix.size(), prefix) != 0) throw BrowserError("the browser gave no WebSocket address");
    const auto slash = url.find('/', prefix.size());
    if (slash == std::string::npos) throw BrowserError("the browser gave no WebSocket address");
    return url.substr(slash);
}

class WebSocketTransport : public DevToolsTransport {
public:
    WebSocketTransport(const std::string& address, std::chrono::milliseconds timeout)
        : random_(std::random_device{}()) {
        const HostPort hp = splitAddress(address);
        // The first connection and its version query share this deadline. The second connection
        // and the handshake each get a fresh one.
        const SetUp setUp{Clock::now() + timeout, timeout, address};
        const std::string path = browserSocketPath(hp, setUp);
        fd_ = connectLoopback(hp, SetUp{Clock::now() + timeout, timeout, address});
        unsigned char key[16];
        for (auto& b : key) b = static_cast<unsigned char>(random_());
        // The destructor does not run when the constructor throws, so the socket has to be closed
        // here.
        try {
            sendAll(fd_, "GET " + path + " HTTP/1.1\r\nHost: " + hp.host + ":" + hp.port +
                             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " +
                             base64(key, sizeof key) + "\r\nSec-WebSocket-Version: 13\r\n\r\n");
            const std::string head =
                readHttpHead(fd_, buffer_, SetUp{Clock::now() + timeout, timeout, address}, "the WebSocket handshake");
            if (head.compare(0, 12, "HTTP/1.1 101") != 0) throw BrowserError("the browser refused the WebSocket");
        } catch (...) {
            ::close(fd_);
            throw;
        }
    }
    // Shutting down twice does no harm. The reader must have ended before this, because the
    // descriptor is closed and its number may be given out again.
    ~WebSocketTransport() override {
        Shutdown();
        ::close(fd_);
    }

    void Send(const std::string& message) override {
        // A client frame: final, text, masked.
        std::string frame;
        frame += static_cast<char>(0x81);
        const std::uint64_t n = message.size();
        // Lengths up to 125 fit in the second byte; 126 announces two more length bytes and 127
        // eight, high byte first. A message of 300 bytes (0x012C) gets 0xFE, 0x01, 0x2C.
        if (n < 126) {
            frame += static_cast<char>(0x80 | n);
        } else if (n < 65536) {
            frame += static_cast<char>(0x80 | 126);
            frame += static_cast<char>(n >> 8);
            frame += static_cast<char>(n & 0xFF);
        } else {
            frame += static_cast<char>(0x80 | 127);
            for (int i = 7; i >= 0; --i) frame += static_cast<char>((n >> (8 * i)) & 0xFF);
        }
        // Taken before the mask is drawn, since the generator is shared state too. The reader
        // thread also writes to this socket when it answers a ping.
        std::lock_guard lock(writeMutex_);
        // The WebSocket protocol requires a client to mask each frame with a new key; byte i is
        // XORed with key byte i modulo 4.
        unsigned char mask[4];
        for (auto& b : mask) b = static_cast<unsigned char>(random_());
        frame.append(reinterpret_cast<const char*>(mask), 4);
        for (std::size_t i = 0; i < message.size(); ++i)
            frame += static_cast<char>(message[i] ^ static_cast<char>(mask[i % 4]));
        sendAll(fd_, frame);
    }

    // Puts one message together from its frames. Control frames may come between the parts, and
    // they leave the text gathered so far untouched.
    bool Receive(std::string& message) override {
        message.clear();
        for (;;) {
            unsigned char h[2];
            if (!readBytes(h, 2)) return false;
            const bool final = h[0] & 0x80;
            const int opcode = h[0] & 0x0F;
            std::uint64_t length = h[1] & 0x7F;
            if (length == 126) {
                unsigned char l[2];
                if (!readBytes(l, 2)) return false;
                length = (l[0] << 8) | l[1];
            } else if (length == 127) {
                unsigned char l[8];
                if (!readBytes(l, 8)) return false;
                length = 0;
                for (unsigned char b : l) length = (length << 8) | b;
            }
            // Checked before the memory is taken. The first test also keeps the sum in the second
            // from wrapping round for a length near 2^64; the second limits a message sent in many
            // parts.
            if (length > kMaxFrame || message.size() + length > kMaxFrame) return false;
            std::string payload(length, '\0');
            if (length && !readBytes(reinterpret_cast<unsigned char*>(payload.data()), length)) return false;
            if (opcode == 8) return false;  // the browser closes
            if (opcode == 9) {              // a ping wants its pong
                // This runs on the reader thread while another thread may be in Send; without the
                // lock the pong could land in the middle of a frame.
                std::lock_guard lock(writeMutex_);
                // 0x8A is the final bit with opcode 10, and the 0x80 after it is the mask bit with
                // length zero.
                std::string pong(1, static_cast<char>(0x8A));
                pong += static_cast<char>(0x80);
                pong.append(4, '\0');  // a zero mask leaves an empty payload as it is
                try {
                    sendAll(fd_, pong);
                } catch (const BrowserError&) {
                    return false;
                }
                continue;
            }
            // A pong needs no answer and is not part of a message.
            if (opcode == 10) continue;
            // Any other opcode, text, binary or continuation, is added alike; only the final bit
            // decides when the message is whole.
            message += payload;
            if (final) return true;
        }
    }

    // Ends both directions but keeps the descriptor, so that a recv blocked on the reader thread
    // returns and its number is not reused meanwhile.
    void Shutdown() override {
        // The user's browser keeps running; only our connection ends.
        ::shutdown(fd_, SHUT_RDWR);
    }

private:
    bool readBytes(unsigned char* out, std::uint64_t n) {
        // Bytes left from the handshake or an earlier read are used first. This recv has no time
        // limit, as a quiet browser is normal once attached.
        while (buffer_.size() < n) {
            char chunk[65536];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
        std::memcpy(out, buffer_.data(), n);
        buffer_.erase(0, n);
        return true;
    }

    int fd_ = -1;
    std::string buffer_;
    std::mutex writeMutex_;
    std::mt19937 random_;
};

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::unique_ptr<DevToolsTransport> AttachToBrowser(const std::string& address, std::chrono::milliseconds timeout) {
    // The constructor does the whole attachment, so a transport that is returned is ready for
    // messages.
    return std::make_unique<WebSocketTransport>(address, timeout);
}
