#include "app/board_console.h"

#include "app/message_dialog.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QVBoxLayout>

#include <array>

namespace {

// As often as the log's drain: live for the eye, and a flood arrives in batches.
constexpr int DRAIN_INTERVAL_MS = 20;

// The terminal's colours as ESP-IDF uses them (red errors, yellow warnings, green
// information), in shades that read on a light and on a dark background.
QColor terminal_colour(int number)
{
    static const std::array<QColor, 8> colours{QColor(0x80, 0x80, 0x80), QColor(0xd0, 0x3a, 0x3a),
                                               QColor(0x2e, 0x9e, 0x44), QColor(0xb8, 0x8a, 0x00),
                                               QColor(0x3a, 0x6f, 0xd8), QColor(0xb0, 0x40, 0xb0),
                                               QColor(0x1b, 0x9a, 0xaa), QColor(0x90, 0x90, 0x90)};
    return colours.at(static_cast<std::size_t>(number));
}

// Keeps the last `lines` lines of `stretches`: more than the scroll-back holds would only be
// laid out to be thrown away.
void keep_last_lines(QList<ColouredText> &stretches, int lines)
{
    int newlines = 0;
    for (qsizetype index = stretches.size() - 1; index >= 0; --index) {
        const QString &text = stretches[index].text;
        for (qsizetype at = text.size() - 1; at >= 0; --at) {
            if (text[at] != QLatin1Char('\n') || ++newlines <= lines)
                continue;
            stretches[index].text = text.mid(at + 1);
            stretches.remove(0, index);
            return;
        }
    }
}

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

    output_box = new QPlainTextEdit(this);
    output_box->setReadOnly(true);
    output_box->setUndoRedoEnabled(false);
    output_box->setMaximumBlockCount(SCROLL_BACK_LINES);
    output_box->setLineWrapMode(QPlainTextEdit::NoWrap);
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
    connect(btn_restart, &QPushButton::clicked, this, [this] { link->restart_board(); });
    connect(btn_clear, &QPushButton::clicked, output_box, &QPlainTextEdit::clear);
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
    //: A line in the board console; %1 says what the program does with the port.
    append_note(tr("Port closed: %1. It opens again afterwards.").arg(reason));
    lbl_state->setText(tr("Closed for the program"));
}

void BoardConsole::come_back()
{
    link->resume();
}

QString BoardConsole::device() const
{
    return link->device();
}

void BoardConsole::drain()
{
    for (const ConsoleLink::Event &event : link->take_events())
        take_event(event);
    const QByteArray received = link->take_output();
    if (!received.isEmpty())
        append_output(received);
    emit drained();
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
    const QString text = decoder.decode(bytes);
    QList<ColouredText> stretches = colours.read(text);
    keep_last_lines(stretches, SCROLL_BACK_LINES);
    QScrollBar *bar = output_box->verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    QTextCursor cursor(output_box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (const ColouredText &stretch : std::as_const(stretches)) {
        QTextCharFormat format;
        if (stretch.colour)
            format.setForeground(terminal_colour(*stretch.colour));
        cursor.insertText(stretch.text, format);
    }
    cursor.endEditBlock();
    if (following)
        bar->setValue(bar->maximum());
}

void BoardConsole::append_note(const QString &text)
{
    QTextCursor cursor(output_box->document());
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty())
        cursor.insertText(QStringLiteral("\n"));
    QTextCharFormat format;
    format.setFontItalic(true);
    format.setForeground(terminal_colour(0));
    cursor.insertText(QStringLiteral("-- ") + text + QLatin1Char('\n'), format);
    output_box->verticalScrollBar()->setValue(output_box->verticalScrollBar()->maximum());
}

void BoardConsole::send_command()
{
    const QString command = command_line->text();
    // The console's line ending, as the Tools menu's commands have it.
    link->send(command.toUtf8() + "\r\n");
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
    const QByteArray text = output_box->toPlainText().toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text) != text.size() ||
        !file.commit()) {
        show_error(this, tr("Save Failed"),
                   tr("The console could not be saved to %1: %2. Choose another place and try "
                      "again.")
                       .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}
