#pragma once

#include <QString>

#include <optional>

// One serial port as the system's enumeration reports it. Every text may be empty; the two ids
// are absent for ports that are not USB. The USB serial number tells two boards of one kind
// apart and finds a board again under another name; most USB bridges report none. Every member has
// an explicit default, so a port can be written down naming only the fields it has.
struct PortDescription {
    QString device_name{}; // what the port is opened by: "COM5", "/dev/ttyACM0"
    QString description{};
    QString hardware_id{};
    QString usb_product{};
    QString usb_manufacturer{};
    std::optional<quint16> vendor_id{};
    std::optional<quint16> product_id{};
    QString serial_number{};
};
