#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// Turns Ctrl+C, SIGTERM and SIGHUP (on Windows: Ctrl+C and Ctrl+Break) into a call of
// `on_interrupt` on the thread that made this, from its event loop. A signal handler may do next
// to nothing, so on Unix it only writes a byte into a pipe that the loop watches. On Windows,
// closing the console, logging off and shutting down end the process the moment the handler
// returns; the handler ends the tool children and removes the private folders itself first.
class InterruptionWatch : public QObject {
public:
    explicit InterruptionWatch(std::function<void()> on_interrupt);
    ~InterruptionWatch() override;

    // Calls on_interrupt; the signal handlers get here through the event loop.
    void deliver() { on_interrupt(); }

private:
    std::function<void()> on_interrupt;
#ifndef Q_OS_WIN
    std::unique_ptr<QSocketNotifier> notifier;
#endif
};
