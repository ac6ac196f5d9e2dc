#include "device/port_watch.h"

#include <QFileSystemWatcher>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

#include <dbt.h>
#endif

namespace {

// A board's interfaces and a hub's ports arrive within a few tens of milliseconds of each other.
constexpr std::chrono::milliseconds QUIET_TIME{250};
// udev has named a new port well within this on a busy machine.
constexpr std::chrono::milliseconds UDEV_SETTLE_TIME{700};

} // namespace

#ifdef Q_OS_WIN
// Every top-level window receives WM_DEVICECHANGE with DBT_DEVNODES_CHANGED when a device is
// added or removed; the filter sees the application's messages before Qt handles them.
class PortWatch::DeviceChangeFilter : public QAbstractNativeEventFilter {
public:
    explicit DeviceChangeFilter(PortWatch &watch)
        : watch(watch)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DeviceChangeFilter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_DEVICECHANGE && msg->wParam == DBT_DEVNODES_CHANGED)
            watch.note_change();
        return false;
    }

private:
    PortWatch &watch;
};
#endif

PortWatch::PortWatch(const QString &device_directory, QObject *parent)
    : QObject(parent)
{
    quiet.setSingleShot(true);
    quiet.setInterval(QUIET_TIME);
    settled.setSingleShot(true);
    settled.setInterval(UDEV_SETTLE_TIME);
    connect(&quiet, &QTimer::timeout, this, [this] {
        emit ports_changed();
        settled.start();
    });
    connect(&settled, &QTimer::timeout, this, &PortWatch::ports_changed);
#ifdef Q_OS_WIN
    Q_UNUSED(device_directory);
    device_changes = std::make_unique<DeviceChangeFilter>(*this);
#else
    auto *directory_watch = new QFileSystemWatcher({device_directory}, this);
    connect(directory_watch, &QFileSystemWatcher::directoryChanged, this, &PortWatch::note_change);
#endif
}

PortWatch::~PortWatch() = default;

void PortWatch::note_change()
{
    settled.stop();
    quiet.start();
}
