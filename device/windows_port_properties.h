#pragma once

#include "device/port_description.h"

#include <QString>
#include <QStringList>

#include <optional>

// What Windows' device manager tells of one device of the Ports class, as read through SetupAPI
// and the configuration manager (device/windows_ports.cpp). Every text may be empty.
struct WindowsPortProperties {
    QString port_name{};                // "PortName" of the device's registry key: "COM5"
    QString device_description{};       // SPDRP_DEVICEDESC: "USB Serial Device"
    QString friendly_name{};            // SPDRP_FRIENDLYNAME: "USB Serial Device (COM5)"
    QStringList hardware_ids{};         // SPDRP_HARDWAREID, most specific first
    QString manufacturer{};             // SPDRP_MFG: "Microsoft"
    QString bus_reported_description{}; // DEVPKEY_Device_BusReportedDeviceDesc: the USB product
    QString instance_id{};              // "USB\VID_303A&PID_1001&MI_00\6&2C1F3B7&0&0000"
    QString parent_instance_id{};       // the parent's: "USB\VID_303A&PID_1001\60:55:F9:F7:2C:A2"
};

// The port as the rest of the program knows it; none for a device of the Ports class that is no
// serial port (a printer port, "LPT1") or that has no port name.
std::optional<PortDescription> describe_windows_port(const WindowsPortProperties &properties);
