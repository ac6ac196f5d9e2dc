// The port line of the main window: the port menu filled from the system's serial ports.

#include "app/recovery_tool_app.h"

#include "app/option_menu.h"
#include "device/port_enumeration.h"
#include "device/port_list.h"

void RecoveryToolApp::refresh_ports()
{
    const PortPlatform platform = current_port_platform();
    const PortList ports = build_port_list(port_source(), platform);
    port_map = ports.port_map;
    if (ports.display_names.isEmpty()) {
        const QString none = no_devices_text(platform);
        port_menu->set_choices({none});
        port_menu->show_text(none);
        port_var.clear();
        return;
    }
    port_menu->set_choices(ports.display_names);
    port_menu->show_text(ports.display_names.first());
    port_var = ports.display_names.first();
}

std::optional<QString> RecoveryToolApp::_get_selected_port() const
{
    const auto found = port_map.constFind(port_var);
    if (found == port_map.cend())
        return std::nullopt;
    return *found;
}
