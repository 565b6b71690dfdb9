/*
 * Runs a player's WebSocket connection on an io_context: Connect leads through Resolved and Opened
 * to a chain of reads, while Send feeds a queue that WriteNext empties one message at a time.
 * Failures and a finished close meet in End, which reports once. Pending handlers hold the Impl by
 * shared_ptr, so it outlives the WsClient until they have run. There are no locks, so calls belong
 * on the thread that runs the io_context.
 */
#include "net/WsClient.h"

#include <charconv>
#include <chrono>
#include <deque>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "net/NetLink.h"
#include "net/NetProtocol.h"

namespace net {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct WsClient::Impl : std::enable_shared_from_this<WsClient::Impl> {
    tcp::resolver resolver;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::vector<uint8_t>> queue;
    std::string host;
    bool writing = false, isOpen = false, ended = false, closing = false;
    OnOpen onOpen;
    OnMessage onMessage;
    OnClosed onClosed;

    explicit Impl(asio::io_context& io) : resolver(io), ws(io) {}

    // Closing the socket makes pending operations finish with errors, and their handlers come back
    // here; `ended`, set before the callback, keeps onClosed from being called twice.
    void End(const std::string& why) {
        if (ended) return;
        ended = true, isOpen = false;
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        if (onClosed) onClosed(why);
    }

    void Resolved(beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) return End("cannot find the host " + host + ": " + ec.message());
        // One deadline of five seconds covers both the connect and the WebSocket handshake.
        beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(5));
        beast::get_lowest_layer(ws).async_connect(results, [self = shared_from_this()](beast::error_code e, const tcp::endpoint&) {
            if (e) return self->End("cannot reach the host " + self->host + ": " + e.message());
            TuneGameSocket(beast::get_lowest_layer(self->ws).socket());
            self->ws.async_handshake(self->host, "/", [self](beast::error_code h) { self->Opened(h); });
        });
    }

    void Opened(beast::error_code ec) {
        if (ec) return End("the host " + host + " did not open a game connection: " + ec.message());
        // The deadline set for connecting must go, or it would cut the open link; the WebSocket
        // stream's own timeout settings take over.
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        ws.read_message_max(kMaxMessageBytes);
        ws.binary(true);
        // Set before onOpen, so a Send from inside the callback starts writing at once. The test
        // of `writing` below then prevents a second write, and otherwise starts on what was queued
        // before the link opened.
        isOpen = true;
        if (onOpen) onOpen();
        Read();
        if (!queue.empty() && !writing) WriteNext();
    }

    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                std::string why = ec == websocket::error::closed ? std::string(self->ws.reason().reason.data(), self->ws.reason().reason.size())
                                                                 : "the connection to the host was lost";
                return self->End(why.empty() ? "the host closed the connection" : why);
            }
            auto data = self->buffer.cdata();
            // The span points into `buffer`, which is emptied right after, so the callback must
            // copy what it wants to keep.
            if (self->onMessage)
                self->onMessage(std::span<const uint8_t>(static_cast<const uint8_t*>(data.data()), data.size()));
            self->buffer.consume(self->buffer.size());
            if (!self->ended) self->Read();
        });
    }

    // Beast allows one write at a time, and the bytes must stay put until it ends: the front
    // message leaves the queue only in the handler, and a push_back meanwhile does not move it.
    // When closing, the queue is emptied before the close frame goes out.
    void WriteNext() {
        writing = true;
        ws.async_write(asio::buffer(queue.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            self->queue.pop_front();
            self->writing = false;
            if (ec) return self->End("the connection to the host was lost");
            if (!self->queue.empty()) self->WriteNext();
            else if (self->closing) self->CloseNow();
        });
    }

    void CloseNow() {
        ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) { self->End("left"); });
    }
};

WsClient::WsClient(asio::io_context& io) : impl_(std::make_shared<Impl>(io)) {}

WsClient::~WsClient() {
    // Callbacks may still be queued in the io_context; they must not reach an owner
    // that is gone.
    impl_->onOpen = nullptr, impl_->onMessage = nullptr, impl_->onClosed = nullptr;
    beast::error_code ignored;
    beast::get_lowest_layer(impl_->ws).socket().close(ignored);
}

// `host` becomes name and port together, for the handshake's Host field and the error texts; the
// resolver gets them apart.
void WsClient::Connect(const std::string& host, uint16_t port, OnOpen onOpen, OnMessage onMessage, OnClosed onClosed) {
    impl_->host = host + ":" + std::to_string(port);
    impl_->onOpen = std::move(onOpen), impl_->onMessage = std::move(onMessage), impl_->onClosed = std::move(onClosed);
    impl_->resolver.async_resolve(host, std::to_string(port),
                                  [self = impl_](beast::error_code ec, tcp::resolver::results_type r) { self->Resolved(ec, r); });
}

void WsClient::Send(std::vector<uint8_t> bytes) {
    if (impl_->ended || impl_->closing) return;
    impl_->queue.push_back(std::move(bytes));
    if (impl_->isOpen && !impl_->writing) impl_->WriteNext();
}

// Before the link is open this ends at once, calling onClosed from inside Close and dropping what
// was queued. With a write under way, its handler starts the close after the last message.
void WsClient::Close() {
    if (impl_->ended || impl_->closing) return;
    impl_->closing = true;
    if (!impl_->isOpen) return impl_->End("left");
    if (!impl_->writing) impl_->CloseNow();
}

bool WsClient::open() const { return impl_->isOpen; }

} // namespace net
