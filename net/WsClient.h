#pragma once
// A player's transport: one WebSocket connection to a host, binary messages. One
// thread: the callbacks run inside the io_context's poll or run.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace net {

class WsClient {
public:
    using OnOpen = std::function<void()>;
    using OnMessage = std::function<void(std::span<const uint8_t>)>;
    using OnClosed = std::function<void(const std::string& why)>;

    explicit WsClient(boost::asio::io_context& io);
    ~WsClient();

    // Resolves, connects (5 s at most) and opens the WebSocket; OnClosed says why when
    // any step fails, or later when the connection ends.
    void Connect(const std::string& host, uint16_t port, OnOpen onOpen, OnMessage onMessage, OnClosed onClosed);
    void Send(std::vector<uint8_t> bytes);
    void Close();
    bool open() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

} // namespace net
