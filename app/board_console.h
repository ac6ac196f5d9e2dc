#pragma once

#include "app/console_colours.h"
#include "app/log_saving.h"
#include "device/console_link.h"
#include "device/console_text_filter.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class ConsoleView;
class QPushButton;

// The board console: a window of its own that shows what the board on one port says, live, and
// sends it commands. It follows the board when the port goes away and comes back, and steps
// aside while the rest of the program uses the port.
class BoardConsole : public QWidget {
    Q_OBJECT

public:
    // Lines kept in the output; older ones go first.
    static constexpr int SCROLL_BACK_LINES = 10000;
    // A line is broken after this many characters without a line end, so that a board that
    // never ends its lines still shows line by line.
    static constexpr qsizetype LINE_LENGTH_LIMIT = 4096;
    // Characters kept in the output: four times a scroll-back of ESP-IDF's log lines (about 100
    // characters each), so that only long lines meet it, and the memory stays bounded (some
    // 8 MiB) however long they are.
    static constexpr qsizetype SCROLL_BACK_CHARACTERS = 4 * 1024 * 1024;

    // Opens `device`, the board known by `serial_number` when it has one (else by the name
    // alone), with lines from `lines`; `ports` lists the ports when the board is looked for.
    BoardConsole(SerialLineFactory lines, PortSource ports, const QString &device,
                 const QString &serial_number, LogFileChooser choose_file,
                 QWidget *parent = nullptr);
    ~BoardConsole() override;

    // Closes the port before the program uses it, saying why in the output; come_back() opens
    // it again, first showing `start_up`, what the board said as the program restarted it.
    void step_aside(const QString &reason);
    void come_back(const QString &start_up = {});
    // The device the board was last seen on.
    QString device() const;

    // Takes in what the board said and what happened since the last drain, and shows some of
    // it; a timer does this while the window is open, without pause while some is left.
    void drain();

    ConsoleView *output_box = nullptr;
    QLineEdit *command_line = nullptr;
    QPushButton *btn_restart = nullptr;
    QPushButton *btn_clear = nullptr;
    QPushButton *btn_save = nullptr;
    QLabel *lbl_state = nullptr;

signals:
    // Emitted at the end of every drain, for whoever waits on what it shows.
    void drained();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send_command();
    void walk_history(int step);
    void show_output(qsizetype limit);
    void append_output(const QByteArray &bytes);
    void append_note(const QString &text);
    void take_event(const ConsoleLink::Event &event);
    void save();

    std::unique_ptr<ConsoleLink> link;
    LogFileChooser choose_file;
    ConsoleTextFilter filter;
    ConsoleColourReader colours;
    QStringList history;
    // Where Up and Down stand in the history; history.size() is the line being typed.
    qsizetype history_position = 0;
    QTimer drain_timer;
    // What the board said that is not shown yet: a flood is shown a slice per drain.
    QByteArray unshown;
};
