// The port line of the main window: the port menu filled from the system's serial ports.

#include "app/recovery_tool_app.h"

#include "app/option_menu.h"
#include "core/background_thread.h"
#include "device/port_enumeration.h"
#include "device/port_list.h"

void RecoveryToolApp::refresh_ports()
{
    ++port_list_requests;
    const PortList ports = build_port_list(port_source(), current_port_platform());
    show_ports(ports.display_names, ports.port_map);
}

void RecoveryToolApp::refresh_ports_in_background()
{
    start_background([source = port_source, queue = msg_queue, request = ++port_list_requests] {
        const PortList ports = build_port_list(source(), current_port_platform());
        queue->post(worker::PortsListed{ports.display_names, ports.port_map, request});
    });
}

void RecoveryToolApp::handle(const worker::PortsListed &message)
{
    // A list asked for later has been shown already, or is on its way.
    if (message.request != port_list_requests)
        return;
    show_ports(message.display_names, message.port_map);
}

void RecoveryToolApp::show_ports(const QStringList &display_names,
                                 const QHash<QString, QString> &devices)
{
    port_map = devices;
    if (display_names.isEmpty()) {
        const QString none = no_devices_text(current_port_platform());
        port_menu->set_choices({none});
        port_menu->show_text(none);
        port_var.clear();
        return;
    }
    port_menu->set_choices(display_names);
    port_menu->show_text(display_names.first());
    port_var = display_names.first();
}

std::optional<QString> RecoveryToolApp::_get_selected_port() const
{
    const auto found = port_map.constFind(port_var);
    if (found == port_map.cend())
        return std::nullopt;
    return *found;
}
