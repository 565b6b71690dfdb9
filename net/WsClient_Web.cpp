// The browser's transport: the page's own WebSocket, through emscripten's API. The
// page's events come between frames; they wait in order for the next Poll, so the
// callbacks run inside a frame as on the desktop. Nothing here can wait.
#include "net/WsClient.h"

#include <emscripten/websocket.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <variant>

#include "net/HostAddress.h"
#include "net/NetProtocol.h"

namespace net {

struct WsClient::Loop {};

struct WsClient::Impl {
    struct Opened {};
    struct Closed {
        std::string why;
    };
    using Event = std::variant<Opened, std::vector<uint8_t>, Closed>;

    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    std::deque<std::vector<uint8_t>> queue;  // what was sent before the connection opened
    std::deque<Event> events;                // what the page told since the last Poll
    // A page in the background gets no frames, while the host goes on sending: past
    // this much waiting the player leaves rather than the page filling its memory.
    static constexpr size_t kMaxWaitingBytes = 32u << 20;
    size_t waiting = 0;
    std::string host;
    bool isOpen = false, ended = false, closing = false;
    OnOpen onOpen;
    OnMessage onMessage;
    OnClosed onClosed;

    ~Impl() { Release(); }

    // The page keeps the socket; without its callbacks it no longer reaches this one.
    void Release() {
        if (socket <= 0) return;
        emscripten_websocket_delete(socket);
        socket = 0;
    }

    void End(const std::string& why) {
        if (ended) return;
        ended = true, isOpen = false;
        OnClosed told = std::move(onClosed);
        if (told) told(why);
    }

    // A host that broke the protocol is left at once.
    void Drop(const std::string& why) {
        if (isOpen) emscripten_websocket_close(socket, 1000, "");
        End(why);
    }

    void Deliver() {
        while (!events.empty()) {
            Event e = std::move(events.front());
            events.pop_front();
            if (std::holds_alternative<Opened>(e)) Open();
            else if (auto* bytes = std::get_if<std::vector<uint8_t>>(&e)) {
                waiting -= bytes->size();
                if (!ended && onMessage) onMessage(*bytes);
            } else if (ended) {
                continue;
            } else Drop(std::get<Closed>(e).why);  // already closed, or a host sending text
        }
    }

    void Open() {
        if (closing) {  // left while it was connecting: only the goodbye is still owed
            emscripten_websocket_close(socket, 1000, "left");
            return;
        }
        if (ended) return;
        isOpen = true;
        if (onOpen) onOpen();
        while (!queue.empty() && isOpen) {
            SendNow(queue.front());
            queue.pop_front();
        }
        if (closing) CloseNow();
    }

    void SendNow(std::vector<uint8_t>& bytes) {
        if (emscripten_websocket_send_binary(socket, bytes.data(), uint32_t(bytes.size())) != EMSCRIPTEN_RESULT_SUCCESS)
            Drop("the connection to the host was lost");
    }

    void CloseNow() {
        emscripten_websocket_close(socket, 1000, "left");
        // The browser says goodbye on its own; the player is gone from here on.
        End("left");
    }

    static EM_BOOL OpenEvent(int, const EmscriptenWebSocketOpenEvent*, void* self) {
        static_cast<Impl*>(self)->events.push_back(Opened{});
        return EM_TRUE;
    }
    static EM_BOOL MessageEvent(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
        Impl& impl = *static_cast<Impl*>(self);
        // The game's messages are binary and bounded; a host that sends text, or more
        // than a message may hold, is not one (as the desktop's client stops reading).
        if (e->isText) impl.events.push_back(Closed{"the host at " + impl.host + " sent text, not game messages"});
        else if (e->numBytes > kMaxMessageBytes)
            impl.events.push_back(Closed{"the host at " + impl.host + " sent a message over the size limit"});
        else if (impl.waiting += e->numBytes; impl.waiting > kMaxWaitingBytes)
            impl.events.push_back(Closed{"this page was away too long to keep up with the host"});
        else impl.events.push_back(std::vector<uint8_t>(e->data, e->data + e->numBytes));
        return EM_TRUE;
    }
    static EM_BOOL CloseEvent(int, const EmscriptenWebSocketCloseEvent* e, void* self) {
        Impl& impl = *static_cast<Impl*>(self);
        const std::string reason(e->reason, strnlen(e->reason, sizeof e->reason));
        const bool opened = impl.isOpen || std::any_of(impl.events.begin(), impl.events.end(), [](const Event& v) {
                                return std::holds_alternative<Opened>(v);
                            });
        impl.events.push_back(Closed{!reason.empty() ? reason
                                     : !opened       ? "cannot reach the host " + impl.host
                                     : e->wasClean   ? "the host closed the connection"
                                                     : "the connection to the host was lost"});
        return EM_TRUE;
    }
    // The page tells no more than that something failed; the close that follows says it.
    static EM_BOOL ErrorEvent(int, const EmscriptenWebSocketErrorEvent*, void*) { return EM_TRUE; }
};

WsClient::WsClient() : loop_(std::make_unique<Loop>()), impl_(std::make_shared<Impl>()) {}

WsClient::~WsClient() {
    impl_->onOpen = nullptr, impl_->onMessage = nullptr, impl_->onClosed = nullptr;
    if (impl_->isOpen) emscripten_websocket_close(impl_->socket, 1000, "left");
}

void WsClient::Connect(const std::string& host, uint16_t port, OnOpen onOpen, OnMessage onMessage, OnClosed onClosed) {
    Impl& impl = *impl_;
    impl.host = host + ":" + std::to_string(port);
    impl.onOpen = std::move(onOpen), impl.onMessage = std::move(onMessage), impl.onClosed = std::move(onClosed);
    // The host goes into a URL: only a host name or an address may (the page's own
    // WebSocket would throw on anything else).
    if (!IsHostAddress(host)) return impl.End("cannot reach the host " + impl.host + ": not a host name or address");
    const bool ipv6 = host.find(':') != std::string::npos;
    const std::string url = "ws://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) return impl.End("cannot reach the host " + impl.host + ": this browser opens no WebSocket");
    impl.socket = socket;
    emscripten_websocket_set_onopen_callback(socket, &impl, Impl::OpenEvent);
    emscripten_websocket_set_onmessage_callback(socket, &impl, Impl::MessageEvent);
    emscripten_websocket_set_onclose_callback(socket, &impl, Impl::CloseEvent);
    emscripten_websocket_set_onerror_callback(socket, &impl, Impl::ErrorEvent);
}

void WsClient::Send(std::vector<uint8_t> bytes) {
    Impl& impl = *impl_;
    if (impl.ended || impl.closing) return;
    if (!impl.isOpen) return impl.queue.push_back(std::move(bytes));
    impl.SendNow(bytes);
}

void WsClient::Close() {
    Impl& impl = *impl_;
    if (impl.ended || impl.closing) return;
    impl.closing = true;
    if (impl.socket <= 0) return impl.End("left");
    if (impl.isOpen) return impl.CloseNow();
    // Still connecting: the goodbye goes once it opens (a page cannot close a socket
    // that is connecting without an error of its own).
    impl.End("left");
}

bool WsClient::open() const { return impl_->isOpen; }

void WsClient::Poll() { impl_->Deliver(); }
bool WsClient::Wait(std::chrono::milliseconds) { return false; }
void WsClient::Finish(std::chrono::milliseconds) {}

} // namespace net
