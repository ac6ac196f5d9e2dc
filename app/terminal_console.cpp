/*
 * Adds tool output to the log by rewriting its last line, and leaves scrolling to a separate call.
 */
#include "app/terminal_console.h"

#include "app/terminal_text.h"

#include <QScrollBar>
#include <QTextBlock>

void TerminalConsole::append_output(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Selecting the last line makes insertText replace it.
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    const QString last_line = cursor.block().text();
    cursor.insertText(apply_terminal_output(last_line, text, carriage_return_pending));
}

void TerminalConsole::scroll_to_end()
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->maximum());
}
