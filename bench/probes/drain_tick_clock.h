#pragma once

#include <QApplication>

#include <vector>

class BoardConsole;
class RecoveryToolApp;

// The application object of a probe that times the drain ticks of a window (the main window's
// queue_drained, the board console's drained) as the event loop runs them: a tick is one
// outermost event delivery (the drain timer's) during which the window emitted that signal, so
// it includes all the work that delivery set off.
class DrainTickClock : public QApplication {
public:
    using QApplication::QApplication;

    void watch(const RecoveryToolApp &window);
    void watch(const BoardConsole &console);
    // Only ticks that end while recording count.
    void set_recording(bool on) { recording = on; }
    struct Tick {
        // Wall-clock time, which includes any time the scheduler gave to other processes.
        qint64 elapsed_ns = 0;
        // The window thread's own processor time.
        qint64 busy_ns = 0;
    };
    const std::vector<Tick> &ticks() const { return recorded; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    int delivery_depth = 0;
    bool drained_in_delivery = false;
    bool recording = false;
    std::vector<Tick> recorded;
};
