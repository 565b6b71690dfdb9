/*
 * Carries messages between the players' WebSocket connections and the HostWorld. The accept loop
 * turns each admitted socket into a Session, which reads one message at a time, hands it to the
 * world and then flushes. Flush moves what the world has queued into the sessions it is addressed
 * to, so one player's message can cause writes to many. A connection's end goes through
 * Session::End, which closes the socket and calls Gone, where the session leaves the map and the
 * world is told.
 */
#include "net/WsHost.h"

#include <chrono>
#include <deque>
#include <map>

// Boost 1.74's Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "net/HostWorld.h"
#include "net/NetLink.h"
#include "net/NetProtocol.h"
#include "platform/engine/Log.h"

namespace net {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct Session;

} // namespace

struct WsHost::Impl {
    asio::io_context& io;
    HostWorld& world;
    HostLimits limits;
    tcp::acceptor acceptor;
    std::map<ClientId, std::shared_ptr<Session>> sessions;
    // Open connections by address: OnConnection counts up, Gone counts down and erases at zero, so
    // addresses that have left take no room.
    std::map<std::string, size_t> perAddress;
    ClientId nextId = 1;
    size_t refusedConnections = 0;
    HostTraffic traffic;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    Impl(asio::io_context& io, HostWorld& world, HostLimits limits)
        : io(io), world(world), limits(limits), acceptor(io) {}

    double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    void Accept();
    void OnConnection(tcp::socket socket);
    void Gone(ClientId id, const std::string& why);
    void Flush();
};

namespace {

// One connection. Each asynchronous step captures shared_from_this, so the object lives until its
// last handler has run, even after Gone has erased it from the map; it must be owned by a
// shared_ptr before Start.
struct Session : std::enable_shared_from_this<Session> {
    websocket::stream<beast::tcp_stream> ws;
    WsHost::Impl& host;
    ClientId id;
    std::string address;
    beast::flat_buffer buffer;
    std::deque<std::shared_ptr<const std::vector<uint8_t>>> queue;
    size_t queued = 0;
    bool writing = false, closing = false, ended = false, spoke = false;
    asio::steady_timer helloTimer, closeTimer;

    Session(tcp::socket socket, WsHost::Impl& host, ClientId id, std::string address)
        : ws(std::move(socket)), host(host), id(id), address(std::move(address)), helloTimer(host.io), closeTimer(host.io) {}

    void Start() {
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.read_message_max(kMaxMessageBytes);
        ws.binary(true);
        // Bounds the handshake alone: with helloSeconds at 5.0 a peer has 5000 ms here, then
        // OnAccept starts a fresh 5000 ms for its first message.
        beast::get_lowest_layer(ws).expires_after(std::chrono::milliseconds(int(host.limits.helloSeconds * 1000)));
        ws.async_accept([self = shared_from_this()](beast::error_code ec) { self->OnAccept(ec); });
    }

    void OnAccept(beast::error_code ec) {
        if (ec) return End("no WebSocket handshake");
        // From here the WebSocket stream's own timeouts, set in Start, watch the connection; the
        // TCP deadline left running would cut off a healthy player.
        beast::get_lowest_layer(ws).expires_never();
        helloTimer.expires_after(std::chrono::milliseconds(int(host.limits.helloSeconds * 1000)));
        // Speaking does not cancel this timer: it fires anyway and finds spoke set. End does
        // cancel it, which arrives here as an error.
        helloTimer.async_wait([self = shared_from_this()](beast::error_code e) {
            if (!e && !self->spoke) self->CloseNow("sent no hello in time");
        });
        Read();
    }

    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) return End(ec == websocket::error::closed ? "left" : ec == websocket::error::message_too_big
                                                                     ? "sent a message over the size limit"
                                                                     : "connection lost");
        spoke = true;
        const auto began = std::chrono::steady_clock::now();
        auto data = buffer.cdata();
        host.traffic.bytesIn += WsFrameBytes(data.size(), true);
        ++host.traffic.messagesIn;
        // The span points into buffer, so the bytes may be consumed only after Receive has
        // returned.
        host.world.Receive(id, std::span<const uint8_t>(static_cast<const uint8_t*>(data.data()), data.size()), host.Now());
        buffer.consume(buffer.size());
        host.Flush();
        host.traffic.handlingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Asked for only now, so a session has one read at a time. The Flush above may have begun
        // closing this very session, and then no more is read.
        if (!closing && !ended) Read();
    }

    void Send(std::shared_ptr<const std::vector<uint8_t>> bytes) {
        if (closing || ended) return;
        // Counts bytes until their write completes, the one in flight included. At the default
        // limit of 8388608, with 8388000 already waiting, a message of 608 bytes still fits and
        // one of 1000 does not.
        queued += bytes->size();
        if (queued > host.limits.maxQueuedBytes) {
            host.world.Disconnect(id, "too slow");
            return CloseNow("could not keep up");
        }
        host.traffic.bytesOut += WsFrameBytes(bytes->size(), false);
        ++host.traffic.messagesOut;
        queue.push_back(std::move(bytes));
        if (!writing) WriteNext();
    }

    void WriteNext() {
        writing = true;
        ws.async_write(asio::buffer(*queue.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
            self->queued -= self->queue.front()->size();
            self->queue.pop_front();
            self->writing = false;
            if (ec) return self->End("connection lost");
            if (!self->queue.empty()) return self->WriteNext();
            // Reached with the queue empty: a close asked for during a write was put off to here.
            if (self->closing) self->CloseSocket();
        });
    }

    // After what is queued (the refusal among it) has gone out.
    void CloseAfterWrites() {
        closing = true;
        if (!writing) CloseSocket();
    }

    void CloseNow(const std::string& why) {
        pf::Log::Info("dropped connection " + std::to_string(id) + " from " + address + ": " + why);
        closing = true;
        queue.clear();
        if (!writing) CloseSocket();
    }

    void CloseSocket() {
        // The close's completion and the timer below both call End, which ignores whichever comes
        // second.
        ws.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {
            self->End("closed by the host");
        });
        // A peer that never answers the close is cut off. A timer of its own: the
        // stream's expiry may not be set while a read and the close's write are both
        // under way.
        closeTimer.expires_after(std::chrono::seconds(2));
        closeTimer.async_wait([self = shared_from_this()](beast::error_code e) {
            if (!e) self->End("no answer to the close");
        });
    }

    // Takes effect once. The flag is set first because closing the socket makes pending operations
    // fail, and their handlers call End again.
    void End(const std::string& why) {
        if (ended) return;
        ended = true;
        helloTimer.cancel();
        closeTimer.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        host.Gone(id, why);
    }
};

} // namespace

void WsHost::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        // Closing the acceptor cancels the wait with this error, which ends the loop; after other
        // errors it goes on accepting.
        if (ec == asio::error::operation_aborted) return;
        if (!ec) OnConnection(std::move(socket));
        Accept();
    });
}

void WsHost::Impl::OnConnection(tcp::socket socket) {
    beast::error_code ec;
    const std::string address = socket.remote_endpoint(ec).address().to_string();
    if (ec) return;
    if (sessions.size() >= limits.maxConnections || perAddress[address] >= limits.perAddress) {
        // Said once, then every hundredth, so a flood of connections is no flood of lines.
        if (refusedConnections++ % 100 == 0)
            pf::Log::Info("refused a connection from " + address + ": too many connections (" +
                          std::to_string(refusedConnections) + " refused so far)");
        socket.close(ec);
        return;
    }
    TuneGameSocket(socket);
    ++perAddress[address];
    const ClientId id = nextId++;
    auto session = std::make_shared<Session>(std::move(socket), *this, id, address);
    sessions[id] = session;
    session->Start();
}

void WsHost::Impl::Gone(ClientId id, const std::string& why) {
    auto it = sessions.find(id);
    if (it == sessions.end()) return;
    if (--perAddress[it->second->address] == 0) perAddress.erase(it->second->address);
    // Removed before the world is told, so Flush finds no session for anything still queued to
    // this id and discards it.
    sessions.erase(it);
    world.Disconnect(id, why);
    Flush();
}

void WsHost::Impl::Flush() {
    // Messages go before drops: once CloseAfterWrites has set closing, Send discards, and a
    // refusal queued along with its drop order would not go out.
    for (Outgoing& o : world.TakeOutgoing()) {
        auto it = sessions.find(o.to);
        if (it != sessions.end()) it->second->Send(std::make_shared<const std::vector<uint8_t>>(std::move(o.bytes)));
    }
    for (const DropOrder& d : world.TakeDrops()) {
        auto it = sessions.find(d.id);
        if (it != sessions.end()) it->second->CloseAfterWrites();
    }
}

WsHost::WsHost(asio::io_context& io, HostWorld& world, HostLimits limits)
    : impl_(std::make_unique<Impl>(io, world, limits)) {}
WsHost::~WsHost() = default;

bool WsHost::Listen(const std::string& address, uint16_t port, std::string* error) {
    beast::error_code ec;
    const asio::ip::address ip = asio::ip::make_address(address, ec);
    if (ec) return *error = "\"" + address + "\" is not an IP address", false;
    tcp::endpoint endpoint(ip, port);
    Impl& i = *impl_;
    // Each call gives back ec, so the chain stops at the first failure with its message still in
    // ec. Address reuse has to be set before bind to count.
    if (i.acceptor.open(endpoint.protocol(), ec) || i.acceptor.set_option(asio::socket_base::reuse_address(true), ec) ||
        i.acceptor.bind(endpoint, ec) || i.acceptor.listen(asio::socket_base::max_listen_connections, ec))
        return *error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message(), false;
    i.Accept();
    return true;
}

// After Listen with port 0 this is the port the system picked; without an open acceptor the lookup
// fails and gives 0.
uint16_t WsHost::port() const {
    beast::error_code ec;
    return impl_->acceptor.local_endpoint(ec).port();
}
void WsHost::Flush() { impl_->Flush(); }
double WsHost::Now() const { return impl_->Now(); }
size_t WsHost::connections() const { return impl_->sessions.size(); }
const HostTraffic& WsHost::traffic() const { return impl_->traffic; }
void WsHost::StopAccepting() {
    beast::error_code ec;
    impl_->acceptor.close(ec);
}

} // namespace net
