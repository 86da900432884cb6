/*
 * Implements a length-prefixed message protocol over Unix stream sockets. Each frame is a
 * little-endian 32-bit length, a one-byte message type and the payload, where the length counts
 * the type byte plus the payload. Senders build frames with EncodeFrame or EncodeInterfaces and
 * push them with SendAll. Receivers keep one FrameDecoder per connection, which ReceiveFrame fills
 * from the socket until a whole frame is buffered. A decoder that meets an invalid length stays
 * broken, and every later call yields nothing.
 */
#include "socket_protocol.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "little_endian.h"

namespace varnel::sockproto {

std::vector<uint8_t> EncodeFrame(MessageType type, const void* payload, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(5 + size);
    // Example: a 3-byte payload gives length 4 and an 8-byte frame.
    const uint32_t length = static_cast<uint32_t>(size + 1);
    AppendLe32(out, length);
    out.push_back(static_cast<uint8_t>(type));
    const auto* bytes = static_cast<const uint8_t*>(payload);
    // Skipping the insert for size 0 lets payload be null for type-only messages.
    if (size != 0) out.insert(out.end(), bytes, bytes + size);
    return out;
}

std::vector<uint8_t> EncodeFrame(MessageType type, const std::string& text) {
    return EncodeFrame(type, text.data(), text.size());
}

std::vector<uint8_t> EncodeInterfaces(const std::vector<InterfaceRecord>& interfaces) {
    std::vector<uint8_t> payload;
    // Payload layout: a 16-bit record count, then per record six 16-bit fields and the path bytes,
    // so a record with a 5-byte path takes 17 bytes.
    AppendLe16(payload, static_cast<uint16_t>(interfaces.size()));
    for (const InterfaceRecord& r : interfaces) {
        AppendLe16(payload, r.vendorId);
        AppendLe16(payload, r.productId);
        AppendLe16(payload, r.usagePage);
        AppendLe16(payload, r.usage);
        AppendLe16(payload, static_cast<uint16_t>(r.interfaceNumber));
        AppendLe16(payload, static_cast<uint16_t>(r.path.size()));
        payload.insert(payload.end(), r.path.begin(), r.path.end());
    }
    return EncodeFrame(MessageType::Interfaces, payload.data(), payload.size());
}

std::optional<std::vector<InterfaceRecord>> DecodeInterfaces(const std::vector<uint8_t>& payload) {
    if (payload.size() < 2) return std::nullopt;
    const uint8_t* p = payload.data();
    const uint8_t* end = p + payload.size();
    const uint16_t count = ReadLe16(p);
    p += 2;
    std::vector<InterfaceRecord> out;
    for (uint16_t i = 0; i < count; ++i) {
        // Each step checks the remaining bytes before reading, so a truncated payload yields
        // nullopt rather than a partial list; bytes after the last counted record are ignored.
        if (end - p < 12) return std::nullopt;
        InterfaceRecord r;
        r.vendorId = ReadLe16(p);
        r.productId = ReadLe16(p + 2);
        r.usagePage = ReadLe16(p + 4);
        r.usage = ReadLe16(p + 6);
        // Sent as 16 bits and read back signed, so an interface number of -1 round-trips.
        r.interfaceNumber = static_cast<int16_t>(ReadLe16(p + 8));
        const uint16_t pathLength = ReadLe16(p + 10);
        p += 12;
        if (end - p < pathLength) return std::nullopt;
        r.path.assign(reinterpret_cast<const char*>(p), pathLength);
        p += pathLength;
        out.push_back(std::move(r));
    }
    return out;
}

void FrameDecoder::Feed(const uint8_t* data, size_t size) {
    // Once everything buffered has been consumed, the buffer is emptied before appending so it
    // does not grow across frames.
    if (m_nStart > 0 && m_nStart == m_Buffer.size()) {
        m_Buffer.clear();
        m_nStart = 0;
    }
    m_Buffer.insert(m_Buffer.end(), data, data + size);
}

std::optional<Frame> FrameDecoder::Next() {
    const size_t available = m_Buffer.size() - m_nStart;
    // m_nStart is the offset of the first unconsumed byte; with fewer than 4 bytes the length is
    // not known yet.
    if (m_bBroken || available < 4) return std::nullopt;
    const uint8_t* p = m_Buffer.data() + m_nStart;
    const uint32_t length = ReadLe32(p);
    // A zero length (no type byte) or one above kMaxFrame leaves no way to find the next frame
    // boundary, so the decoder stops for good.
    if (length == 0 || length > kMaxFrame) {
        m_bBroken = true;
        return std::nullopt;
    }
    // For an incomplete frame nothing is consumed, and a later Feed may complete it.
    if (available < 4 + length) return std::nullopt;
    Frame frame;
    frame.type = static_cast<MessageType>(p[4]);
    frame.payload.assign(p + 5, p + 4 + length);
    m_nStart += 4 + length;
    // Compacts only when over 4096 bytes and more than half the buffer are consumed; example: 5000
    // consumed of 6000 erases those 5000 and resets the offset to 0.
    if (m_nStart > 4096 && m_nStart * 2 > m_Buffer.size()) {
        m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<ptrdiff_t>(m_nStart));
        m_nStart = 0;
    }
    return frame;
}

bool SendAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // Partial sends loop until all bytes are out. MSG_NOSIGNAL turns a closed peer into an
        // EPIPE error instead of SIGPIPE, and errno is left as send set it.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::optional<Frame> ReceiveFrame(int fd, FrameDecoder& decoder, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Frames already buffered are returned without touching the socket.
        if (auto frame = decoder.Next()) return frame;
        if (decoder.Broken()) return std::nullopt;
        // A negative timeout means poll waits without limit.
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() < 0) return std::nullopt;
            // The extra millisecond keeps truncation from waking poll just before the deadline; a
            // timeout of 0 still polls once for 1 ms.
            wait = static_cast<int>(left.count()) + 1;
        }
        pollfd pfd{fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        // Both a timeout (0) and a poll error other than EINTR end the wait with nullopt.
        if (ready <= 0) return std::nullopt;
        uint8_t chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        // A recv of 0 means the peer closed the connection.
        if (n <= 0) return std::nullopt;
        decoder.Feed(chunk, static_cast<size_t>(n));
    }
}

int ConnectUnixSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for the terminating NUL, so the path must be shorter than the array. An
    // empty path is refused too, and both cases set ENAMETOOLONG.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close may change errno, so connect's error is saved and restored for the caller.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

}  // namespace varnel::sockproto
