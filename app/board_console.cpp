#include "app/board_console.h"

#include "app/console_view.h"
#include "app/message_dialog.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// As often as the log's drain: live for the eye, and a flood arrives in batches.
constexpr int DRAIN_INTERVAL_MS = 20;
// About 40 of ESP-IDF's log lines, as many as the log shows in one drain: each drain stays short
// whatever the board sends, so the window answers between them.
constexpr qsizetype MAX_BYTES_PER_DRAIN = 4 * 1024;
// More than the scroll-back holds of such lines: a board sending faster than the window shows
// loses its oldest output rather than making the window lag ever further behind.
constexpr qsizetype UNSHOWN_LIMIT = 2 * 1024 * 1024;

} // namespace

BoardConsole::BoardConsole(SerialLineFactory lines, PortSource ports, const QString &device,
                           const QString &serial_number, LogFileChooser choose_file,
                           QWidget *parent)
    : QWidget(parent, Qt::Window)
    , choose_file(std::move(choose_file))
{
    setAttribute(Qt::WA_DeleteOnClose);
    //: The board console's window title; %1 is the port.
    setWindowTitle(tr("Board Console - %1").arg(device));
    resize(720, 480);

    output_box = new ConsoleView({.lines = SCROLL_BACK_LINES,
                                  .characters = SCROLL_BACK_CHARACTERS,
                                  .line_length = LINE_LENGTH_LIMIT},
                                 this);
    //: Screen readers' name for the board console's output (a noun).
    output_box->setAccessibleName(tr("Board output"));
    QFont console_font;
    console_font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("monospace")});
    console_font.setStyleHint(QFont::Monospace);
    console_font.setPixelSize(12);
    output_box->setFont(console_font);

    lbl_state = new QLabel(this);
    auto *command_label = new QLabel(tr("&Command:"), this);
    command_line = new QLineEdit(this);
    command_line->setAccessibleName(tr("Command"));
    command_line->setPlaceholderText(
        tr("Enter sends it to the board; Up and Down walk the history"));
    command_label->setBuddy(command_line);
    command_line->installEventFilter(this);
    btn_restart = new QPushButton(tr("&Restart Board"), this);
    btn_restart->setAccessibleName(tr("Restart Board"));
    btn_clear = new QPushButton(tr("C&lear"), this);
    btn_clear->setAccessibleName(tr("Clear"));
    btn_save = new QPushButton(tr("&Save..."), this);
    btn_save->setAccessibleName(tr("Save..."));

    auto *command_row = new QHBoxLayout;
    command_row->addWidget(command_label);
    command_row->addWidget(command_line, 1);
    auto *button_row = new QHBoxLayout;
    button_row->addWidget(lbl_state, 1);
    button_row->addWidget(btn_restart);
    button_row->addWidget(btn_clear);
    button_row->addWidget(btn_save);
    auto *rows = new QVBoxLayout(this);
    rows->addWidget(output_box, 1);
    rows->addLayout(command_row);
    rows->addLayout(button_row);
    setTabOrder(command_line, btn_restart);
    setTabOrder(btn_restart, btn_clear);
    setTabOrder(btn_clear, btn_save);
    setTabOrder(btn_save, output_box);
    command_line->setFocus();

    connect(command_line, &QLineEdit::returnPressed, this, &BoardConsole::send_command);
    connect(btn_restart, &QPushButton::clicked, this, [this] {
        if (!link->restart_board())
            //: A line in the board console.
            append_note(tr("The board was not restarted: its port is not open."));
    });
    connect(btn_clear, &QPushButton::clicked, output_box, &ConsoleView::clear);
    connect(btn_save, &QPushButton::clicked, this, &BoardConsole::save);

    link = std::make_unique<ConsoleLink>(std::move(lines), std::move(ports), device, serial_number);
    connect(&drain_timer, &QTimer::timeout, this, &BoardConsole::drain);
    drain_timer.start(DRAIN_INTERVAL_MS);
}

BoardConsole::~BoardConsole() = default;

void BoardConsole::step_aside(const QString &reason)
{
    drain();
    link->step_aside();
    drain();
    show_output(unshown.size());
    //: A line in the board console; %1 says what the program does with the port.
    append_note(tr("Port closed: %1. It opens again afterwards.").arg(reason));
    lbl_state->setText(tr("Closed for the program"));
}

void BoardConsole::come_back(const QString &start_up)
{
    // The start-up was heard while the port was closed here, and is not said again.
    if (!start_up.isEmpty()) {
        //: A line in the board console, above what the board said as it started.
        append_note(tr("The board's start-up after the write:"));
        append_output(start_up.endsWith(QLatin1Char('\n'))
                          ? start_up.toUtf8()
                          : (start_up + QLatin1Char('\n')).toUtf8());
    }
    link->resume();
}

QString BoardConsole::device() const
{
    return link->device();
}

void BoardConsole::drain()
{
    const QList<ConsoleLink::Event> events = link->take_events();
    if (!events.isEmpty()) {
        // What the board said before goes above the note of what happened since.
        show_output(unshown.size());
    }
    for (const ConsoleLink::Event &event : events)
        take_event(event);
    unshown += link->take_output();
    if (unshown.size() > UNSHOWN_LIMIT) {
        const qsizetype newline = unshown.indexOf('\n', unshown.size() - UNSHOWN_LIMIT);
        unshown.remove(0, newline >= 0 ? newline + 1 : unshown.size() - UNSHOWN_LIMIT);
    }
    show_output(MAX_BYTES_PER_DRAIN);
    drain_timer.start(unshown.isEmpty() ? DRAIN_INTERVAL_MS : 0);
    emit drained();
}

// Shows up to `limit` bytes of what is unshown, ending at a line's end where one is within them.
void BoardConsole::show_output(qsizetype limit)
{
    qsizetype end = std::min(limit, unshown.size());
    if (end < unshown.size()) {
        const qsizetype newline = unshown.lastIndexOf('\n', end - 1);
        if (newline >= 0)
            end = newline + 1;
    }
    if (end == 0)
        return;
    append_output(unshown.first(end));
    unshown.remove(0, end);
}

void BoardConsole::take_event(const ConsoleLink::Event &event)
{
    switch (event.kind) {
    case ConsoleLink::Event::Kind::Opened:
        setWindowTitle(tr("Board Console - %1").arg(event.device));
        //: A line in the board console; %1 is the port.
        append_note(tr("Connected to %1.").arg(event.device));
        //: The board console's state: the port is open.
        lbl_state->setText(tr("Connected"));
        break;
    case ConsoleLink::Event::Kind::Lost:
        //: A line in the board console; %1 is the port, %2 the system's reason.
        append_note(tr("The port %1 is gone (%2). Waiting for the board to come back...")
                        .arg(event.device, event.detail));
        lbl_state->setText(tr("Waiting for the board"));
        break;
    case ConsoleLink::Event::Kind::SteppedAside:
        break;
    }
}

void BoardConsole::append_output(const QByteArray &bytes)
{
    output_box->append_output(colours.read(filter.take(bytes)));
}

void BoardConsole::append_note(const QString &text)
{
    output_box->append_note(text);
}

void BoardConsole::send_command()
{
    const QString command = command_line->text();
    // The console's line ending, as the Tools menu's commands have it.
    if (!link->send(command.toUtf8() + "\r\n")) {
        //: A line in the board console; %1 is the command typed.
        append_note(tr("Not sent, as the board's port is not open: %1").arg(command));
        return;
    }
    if (!command.isEmpty() && (history.isEmpty() || history.last() != command))
        history.append(command);
    history_position = history.size();
    command_line->clear();
}

void BoardConsole::walk_history(int step)
{
    const qsizetype position = history_position + step;
    if (position < 0 || position > history.size())
        return;
    history_position = position;
    command_line->setText(position == history.size() ? QString() : history.at(position));
}

bool BoardConsole::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == command_line && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            walk_history(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BoardConsole::save()
{
    const QString name =
        QStringLiteral("kestova-console-%1.txt")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = choose_file(this, QDir(folder).filePath(name));
    if (path.isEmpty())
        return;
    if (const std::optional<QString> reason =
            write_whole_file(path, output_box->plain_text().toUtf8())) {
        show_error(this, tr("Save Failed"),
                   tr("The console could not be saved to %1: %2. Choose another place and try "
                      "again.")
                       .arg(QDir::toNativeSeparators(path), *reason));
    }
}
