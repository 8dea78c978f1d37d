#include "X11Activation.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace X11Activation {

namespace {

struct FreeReply
{
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// True when the window manager takes requests to activate a window: it lists them among what it supports.
bool managerActivates(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t activeWindow)
{
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *supported = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const auto *end = supported + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(supported, end, activeWindow) != end;
}

/// The X server's time that the startup id records ("..._TIME<time>"): when the user asked for the start.
xcb_timestamp_t timeOf(const QByteArray &startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    bool isNumber = false;
    const uint time = at < 0 ? 0 : startupId.mid(at + 5).toUInt(&isNumber);
    return isNumber ? time : xcb_timestamp_t(XCB_CURRENT_TIME);
}

/// A message of the startup notification protocol to every client that watches the root window, in pieces
/// of 20 bytes, the last ending with a zero.
void sendStartupMessage(xcb_connection_t *connection, xcb_window_t root, const QByteArray &message)
{
    const xcb_atom_t first = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t next = atom(connection, "_NET_STARTUP_INFO");
    const QByteArray bytes = message + '\0';
    for (qsizetype sent = 0; sent < bytes.size(); sent += 20) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? first : next;
        std::memcpy(event.data.data8, bytes.constData() + sent,
                    size_t(std::min<qsizetype>(20, bytes.size() - sent)));
        xcb_send_event(connection, false, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char *>(&event));
    }
}

QByteArray quotedWhereNeeded(QByteArray value)
{
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    value.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + value + '"';
}

} // namespace

bool activate(QWidget &window, const QByteArray &startupId)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window.windowHandle())
        return false;
    xcb_connection_t *connection = x11->connection();
    const auto target = xcb_window_t(window.winId());
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, target), nullptr));
    if (!geometry)
        return false;
    const xcb_window_t root = geometry->root;
    const xcb_atom_t activeWindow = atom(connection, "_NET_ACTIVE_WINDOW");
    if (managerActivates(connection, root, activeWindow)) {
        // Asked as a task bar asks (source 2): the user started the program again to get to this window, and
        // a request of the program's own would meet the focus stealing prevention with the time of an input
        // long past, since it had none since.
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = activeWindow;
        event.data.data32[0] = 2;
        event.data.data32[1] = timeOf(startupId);
        event.data.data32[2] = XCB_WINDOW_NONE;
        xcb_send_event(connection, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&event));
    } else {
        // No window manager to ask: the window takes the keyboard itself; raise() has put it on top.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
    }
    // The start that asked showed no window of its own: its launch feedback ends here.
    if (!startupId.isEmpty())
        sendStartupMessage(connection, root, "remove: ID=" + quotedWhereNeeded(startupId));
    xcb_flush(connection);
    return true;
}

} // namespace X11Activation
