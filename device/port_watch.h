#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

// Where Linux and macOS create the nodes of serial ports.
inline const QString SYSTEM_DEVICE_DIRECTORY = QStringLiteral("/dev");

// Tells when serial ports may have come or gone, without asking the system over and over: on
// Linux and macOS the kernel adds and removes nodes in the device directory, which is watched
// (inotify, kqueue); on Windows the system broadcasts a device change to every window.
// Bursts of changes (a board's several interfaces, a hub) are told once, after a short quiet.
class PortWatch : public QObject {
    Q_OBJECT

public:
    // `device_directory` is where the system's device nodes appear; a test gives a folder of
    // its own. Windows has no such folder and ignores it.
    explicit PortWatch(const QString &device_directory, QObject *parent = nullptr);
    ~PortWatch() override;

signals:
    // Emitted on the thread the watch lives on, after the changes settled, and once more a
    // moment later: udev writes a new port's USB names into its database only after the node
    // exists, and the second look lists the board by its name rather than as "Unknown Device".
    void ports_changed();

private:
    void note_change();

    QTimer quiet;
    QTimer settled;
#ifdef Q_OS_WIN
    class DeviceChangeFilter;
    std::unique_ptr<DeviceChangeFilter> device_changes;
#endif
};
