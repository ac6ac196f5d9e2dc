#include "device/windows_ports.h"

#include <windows.h>

#include <cfgmgr32.h>
#include <devguid.h>
#include <setupapi.h>

// The property keys are defined here, not only declared: no import library of MinGW-w64 holds
// them (the class and interface GUIDs come from its libuuid).
#include <initguid.h>

#include <devpropdef.h>

#include <devpkey.h>

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// A device information set, destroyed when it goes.
class DeviceSet {
public:
    DeviceSet(const GUID &guid, DWORD flags)
        : handle(SetupDiGetClassDevsW(&guid, nullptr, nullptr, DIGCF_PRESENT | flags))
    {
    }
    ~DeviceSet()
    {
        if (handle != INVALID_HANDLE_VALUE)
            SetupDiDestroyDeviceInfoList(handle);
    }
    DeviceSet(const DeviceSet &) = delete;
    DeviceSet &operator=(const DeviceSet &) = delete;

    HDEVINFO handle;
};

// A text held as UTF-16 in `buffer`, which may or may not end in a zero.
QString text_of(const std::vector<wchar_t> &buffer)
{
    QString text = QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(buffer.size()));
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

// A REG_MULTI_SZ: texts one after another, each ending in a zero, the last followed by another.
QStringList texts_of(const std::vector<wchar_t> &buffer)
{
    return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(buffer.size()))
        .split(QChar(0), Qt::SkipEmptyParts);
}

std::vector<wchar_t> registry_property(HDEVINFO set, SP_DEVINFO_DATA &device, DWORD property)
{
    DWORD size = 0;
    SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr, nullptr, 0, &size);
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
    if (size == 0 ||
        !SetupDiGetDeviceRegistryPropertyW(set, &device, property, nullptr,
                                           reinterpret_cast<PBYTE>(buffer.data()), size, nullptr))
        return {};
    return buffer;
}

QString device_property(HDEVINFO set, SP_DEVINFO_DATA &device, const DEVPROPKEY &key)
{
    DEVPROPTYPE type = 0;
    DWORD size = 0;
    SetupDiGetDevicePropertyW(set, &device, &key, &type, nullptr, 0, &size, 0);
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
    if (size == 0 ||
        !SetupDiGetDevicePropertyW(set, &device, &key, &type,
                                   reinterpret_cast<PBYTE>(buffer.data()), size, nullptr, 0) ||
        type != DEVPROP_TYPE_STRING)
        return {};
    return text_of(buffer);
}

QString port_name(HDEVINFO set, SP_DEVINFO_DATA &device)
{
    const HKEY key =
        SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_QUERY_VALUE);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    std::vector<wchar_t> buffer(64, 0);
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return {};
    buffer.resize(size / sizeof(wchar_t));
    return text_of(buffer);
}

QString instance_id_of(DEVINST instance)
{
    std::vector<wchar_t> buffer(MAX_DEVICE_ID_LEN + 1, 0);
    if (CM_Get_Device_IDW(instance, buffer.data(), static_cast<ULONG>(buffer.size()), 0) !=
        CR_SUCCESS)
        return {};
    return text_of(buffer);
}

QString parent_instance_id(DEVINST instance)
{
    DEVINST parent = 0;
    if (CM_Get_Parent(&parent, instance, 0) != CR_SUCCESS)
        return {};
    return instance_id_of(parent);
}

WindowsPortProperties read_properties(HDEVINFO set, SP_DEVINFO_DATA &device)
{
    WindowsPortProperties properties;
    properties.port_name = port_name(set, device);
    properties.device_description = text_of(registry_property(set, device, SPDRP_DEVICEDESC));
    properties.friendly_name = text_of(registry_property(set, device, SPDRP_FRIENDLYNAME));
    properties.hardware_ids = texts_of(registry_property(set, device, SPDRP_HARDWAREID));
    properties.manufacturer = text_of(registry_property(set, device, SPDRP_MFG));
    properties.bus_reported_description =
        device_property(set, device, DEVPKEY_Device_BusReportedDeviceDesc);
    properties.instance_id = instance_id_of(device.DevInst);
    properties.parent_instance_id = parent_instance_id(device.DevInst);
    return properties;
}

// The COM names of the system's serial device map. Most belong to the ports SetupAPI lists; a few
// drivers of virtual ports (and Wine, for the ports of its registry) register only there.
QStringList device_map_port_names()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return {};
    QStringList names;
    for (DWORD index = 0;; ++index) {
        std::vector<wchar_t> value_name(256, 0);
        DWORD value_name_length = static_cast<DWORD>(value_name.size());
        std::vector<wchar_t> data(64, 0);
        DWORD data_size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LONG result =
            RegEnumValueW(key, index, value_name.data(), &value_name_length, nullptr, &type,
                          reinterpret_cast<LPBYTE>(data.data()), &data_size);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result == ERROR_SUCCESS && type == REG_SZ) {
            data.resize(data_size / sizeof(wchar_t));
            names.append(text_of(data));
        }
    }
    RegCloseKey(key);
    return names;
}

} // namespace

QList<WindowsPortProperties> read_windows_ports()
{
    // Most ports are in the Ports class; a few drivers register only the COM port interface.
    const std::pair<const GUID *, DWORD> sources[] = {
        {&GUID_DEVCLASS_PORTS, 0},
        {&GUID_DEVINTERFACE_COMPORT, DIGCF_DEVICEINTERFACE},
    };
    QList<WindowsPortProperties> ports;
    QSet<QString> seen;
    for (const auto &[guid, flags] : sources) {
        const DeviceSet set(*guid, flags);
        if (set.handle == INVALID_HANDLE_VALUE)
            continue;
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof(device);
        for (DWORD index = 0; SetupDiEnumDeviceInfo(set.handle, index, &device); ++index) {
            WindowsPortProperties properties = read_properties(set.handle, device);
            if (seen.contains(properties.instance_id))
                continue;
            seen.insert(properties.instance_id);
            ports.append(std::move(properties));
        }
    }
    // A port of the device map alone comes with its name and nothing else.
    const QStringList names = device_map_port_names();
    for (const QString &name : names) {
        const bool listed = std::any_of(ports.cbegin(), ports.cend(), [&name](const auto &port) {
            return port.port_name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            ports.append(WindowsPortProperties{.port_name = name});
    }
    return ports;
}
