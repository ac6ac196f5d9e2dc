// The port line of the main window: the port menu filled from the system's serial ports, and
// kept up to date as ports are plugged in and unplugged.

#include "app/recovery_tool_app.h"

#include "app/option_menu.h"
#include "device/port_enumeration.h"
#include "device/port_watch.h"

namespace {

QString display_name_of(const PortList &ports, const QString &device)
{
    for (const QString &display_name : ports.display_names) {
        if (ports.port_map.value(display_name) == device)
            return display_name;
    }
    return {};
}

bool is_listed(const PortList &ports, const QString &device)
{
    return !device.isEmpty() && !display_name_of(ports, device).isEmpty();
}

QString not_connected_entry(const QString &display_name)
{
    //: A port menu entry: %1 is the board's entry as listed while it was plugged in, such as
    //: "kestova one (COM5)".
    return RecoveryToolApp::tr("%1 - not connected").arg(display_name);
}

} // namespace

void RecoveryToolApp::refresh_ports()
{
    const QList<PortDescription> described = port_source();
    const PortList ports = build_port_list(described, current_port_platform());
    returning_device.clear();
    if (recovery_running && held_board) {
        show_held_board(described, ports);
        return;
    }
    held_board.reset();
    show_ports(ports, ports.port_map.value(ports.display_names.value(0)));
}

void RecoveryToolApp::update_ports()
{
    const QList<PortDescription> described = port_source();
    const PortList ports = build_port_list(described, current_port_platform());
    if (held_board) {
        show_held_board(described, ports);
        return;
    }
    const QString chosen = _get_selected_port().value_or(QString());
    QString device;
    if (is_listed(ports, returning_device)) {
        device = returning_device;
        returning_device.clear();
    } else if (is_listed(ports, chosen)) {
        device = chosen;
    } else {
        // The choice went away: the first port stands in until it returns.
        if (!chosen.isEmpty())
            returning_device = chosen;
        device = ports.port_map.value(ports.display_names.value(0));
    }
    show_ports(ports, device);
}

void RecoveryToolApp::on_port_select(const QString &display_name)
{
    if (held_board && display_name != port_var)
        held_board.reset();
    port_var = display_name;
    returning_device.clear();
}

void RecoveryToolApp::follow_port_changes(const QString &device_directory)
{
    auto *watch = new PortWatch(device_directory, this);
    connect(watch, &PortWatch::ports_changed, this, &RecoveryToolApp::update_ports);
}

void RecoveryToolApp::show_ports(const PortList &ports, const QString &chosen_device)
{
    port_map = ports.port_map;
    if (ports.display_names.isEmpty()) {
        const QString none = no_devices_text(current_port_platform());
        port_menu->set_choices({none});
        port_menu->show_text(none);
        port_var.clear();
        return;
    }
    port_var = display_name_of(ports, chosen_device);
    port_menu->set_choices(ports.display_names);
    port_menu->show_text(port_var);
}

// The held board where it is now: under its name, or under the name its serial number is listed
// with; once it is back after its operation, the usual rules take over again.
void RecoveryToolApp::show_held_board(const QList<PortDescription> &described,
                                      const PortList &ports)
{
    BoardIdentity &board = held_board->identity;
    const BoardWhereabouts found = locate_board(board, described, current_port_platform());
    if (found.kind == BoardWhereabouts::Kind::CameBackAs)
        board.device_name = found.device_name;
    const bool back = found.kind == BoardWhereabouts::Kind::Here ||
                      found.kind == BoardWhereabouts::Kind::CameBackAs;
    if (back && is_listed(ports, board.device_name)) {
        held_board->display_name = display_name_of(ports, board.device_name);
        const QString device = board.device_name;
        if (!recovery_running)
            held_board.reset();
        show_ports(ports, device);
        return;
    }
    // The entry stands for no device, so that nothing acts on it.
    port_map = ports.port_map;
    port_var = not_connected_entry(held_board->display_name);
    port_menu->set_choices(ports.display_names + QStringList{port_var});
    port_menu->show_text(port_var);
}

std::optional<QString> RecoveryToolApp::_get_selected_port() const
{
    const auto found = port_map.constFind(port_var);
    if (found == port_map.cend())
        return std::nullopt;
    return *found;
}
