#pragma once

#include <QPlainTextEdit>

// The log text box. Tool output is appended as a terminal would show it (see
// apply_terminal_output); the box itself stays an ordinary editable text box.
class TerminalConsole : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // Appends `text` at the end in one insertion.
    void append_output(const QString &text);
    void scroll_to_end();

private:
    bool carriage_return_pending = false;
};
