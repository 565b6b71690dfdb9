#pragma once
// A player's transport: one WebSocket connection to a host, binary messages. One
// thread: the callbacks run inside Poll or Wait (or the io_context's poll or run, for
// a client on a loop of the caller's). The desktop's is Boost.Beast over Asio
// (WsClient.cpp); the browser's is the page's own WebSocket (WsClient_Web.cpp), whose
// callbacks come between frames, as the page's events do.
#include <chrono>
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

    // A client with its own event loop, run by Poll and Wait.
    WsClient();
    // A client on the caller's loop (the desktop's tools and tests).
    explicit WsClient(boost::asio::io_context& io);
    ~WsClient();

    // Resolves, connects (5 s at most) and opens the WebSocket; OnClosed says why when
    // any step fails, or later when the connection ends.
    void Connect(const std::string& host, uint16_t port, OnOpen onOpen, OnMessage onMessage, OnClosed onClosed);
    void Send(std::vector<uint8_t> bytes);
    void Close();
    bool open() const;

    // Hands over what has arrived without waiting.
    void Poll();
    // Waits up to `most` for something to arrive and hands it over. False where a
    // caller cannot wait at all (in the browser nothing arrives until the frame ends).
    bool Wait(std::chrono::milliseconds most);
    // After Close: runs until the goodbye is through or `most` has passed. (The
    // browser sends it on its own after the frame.)
    void Finish(std::chrono::milliseconds most);

private:
    struct Loop;
    struct Impl;
    std::unique_ptr<Loop> loop_;  // before impl_: what the loop still holds goes with it
    std::shared_ptr<Impl> impl_;
};

} // namespace net
