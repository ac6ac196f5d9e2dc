/*
 * Draws a board's output and the program's notes on a grid of equal cells, with scrolling,
 * selection and copying. Appended text goes through add_text() and start_line() into `lines`;
 * settle() must follow, as it drops the oldest lines over the limits, sets the scroll bars and
 * repaints. Selection places hold lasting line numbers, an index into `lines` plus `dropped`, the
 * count of lines gone so far, so they stay right while old lines go. Both settle() and clear()
 * leave at least one line, which lines.back() depends on.
 */
#include "app/console_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype TAB_WIDTH = 8;
// Room after the longest line, so that its end is not flush with the edge.
constexpr int RIGHT_MARGIN_CELLS = 2;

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

constexpr int NOTE_COLOUR = 0;

} // namespace

ConsoleView::ConsoleView(Limits limits, QWidget *parent)
    : QAbstractScrollArea(parent)
    , limits(limits)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    settle(true);
}

void ConsoleView::append_output(const QList<ColouredText> &stretches)
{
    // Asked before settle() moves the end of the range; a reader who has scrolled up is not pulled
    // down.
    const bool follows = follows_output();
    for (const ColouredText &stretch : stretches) {
        // "a\nb" gives two parts with a new line started between them. A text ending in a newline
        // has an empty last part, so the next output starts on a fresh line.
        const QList<QStringView> parts = QStringView(stretch.text).split(QLatin1Char('\n'));
        for (qsizetype part = 0; part < parts.size(); ++part) {
            if (part > 0)
                start_line();
            add_text(parts[part].toString(), stretch.colour);
        }
    }
    settle(follows);
}

void ConsoleView::append_note(const QString &text)
{
    // Ends a half-written output line so that the note stands alone; an empty last line is used as
    // it is.
    if (lines.back().length > 0)
        start_line();
    lines.back().note = true;
    add_text(QStringLiteral("-- ") + text, NOTE_COLOUR);
    start_line();
    settle(true);
}

void ConsoleView::clear()
{
    // The cleared lines count as dropped, so their numbers are not used again.
    dropped += static_cast<qint64>(lines.size());
    lines.assign(1, Line());
    characters = 0;
    longest = 0;
    anchor.reset();
    settle(true);
}

qsizetype ConsoleView::line_count() const
{
    return static_cast<qsizetype>(lines.size());
}

QString ConsoleView::line_text(qsizetype index) const
{
    QString text;
    for (const ColouredText &stretch : line_stretches(index))
        text += stretch.text;
    return text;
}

const QList<ColouredText> &ConsoleView::line_stretches(qsizetype index) const
{
    return lines.at(static_cast<std::size_t>(index)).stretches;
}

QString ConsoleView::plain_text() const
{
    QStringList texts;
    for (qsizetype index = 0; index < line_count(); ++index)
        texts.append(line_text(index));
    return texts.join(QLatin1Char('\n'));
}

QString ConsoleView::selected_text() const
{
    const auto range = selection();
    if (!range)
        return {};
    const auto [from, to] = *range;
    QStringList texts;
    for (qint64 number = std::max(from.line, dropped); number <= to.line; ++number) {
        const QString text = line_text(static_cast<qsizetype>(number - dropped));
        // From column 3 of "hello" to column 2 of "world" gives "lo", a line break and "wo"; lines
        // between are taken whole.
        const qsizetype start = number == from.line ? from.column : 0;
        const qsizetype end = number == to.line ? to.column : text.size();
        texts.append(text.mid(start, end - start));
    }
    return texts.join(QLatin1Char('\n'));
}

void ConsoleView::select_all()
{
    // In an empty console both ends are the same place, which selection() reports as nothing
    // selected.
    anchor = Place{dropped, 0};
    cursor_place = Place{dropped + line_count() - 1, lines.back().length};
    viewport()->update();
}

void ConsoleView::copy() const
{
    const QString text = selected_text();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// Adds text without newlines to the last line, going on to new lines at the limit: with a limit of
// 4096 and 4000 characters there, 200 more are split into 96 and 104. The limit must be above 0,
// or `at` would not advance.
void ConsoleView::add_text(const QString &text, std::optional<int> colour)
{
    for (qsizetype at = 0; at < text.size();) {
        if (lines.back().length >= limits.line_length)
            start_line();
        Line &line = lines.back();
        QString piece = text.mid(at, limits.line_length - line.length);
        at += piece.size();
        // Tabs become the spaces up to the next tab stop, as the grid has no other way to show
        // them.
        for (qsizetype tab = piece.indexOf(QLatin1Char('\t')); tab >= 0;
             tab = piece.indexOf(QLatin1Char('\t'), tab)) {
            // After "ab" on a new line the tab becomes 8 - 2 = 6 spaces, and at a tab stop it
            // becomes 8. Widening comes after the cut, so tabs can take a line past the limit.
            piece.replace(tab, 1, QString(TAB_WIDTH - (line.length + tab) % TAB_WIDTH, u' '));
        }
        if (piece.isEmpty())
            continue;
        if (!line.stretches.isEmpty() && line.stretches.back().colour == colour)
            line.stretches.back().text += piece;
        else
            line.stretches.append({piece, colour});
        line.length += piece.size();
        characters += piece.size();
        longest = std::max(longest, line.length);
    }
}

void ConsoleView::start_line()
{
    lines.emplace_back();
}

void ConsoleView::settle(bool follows)
{
    qsizetype gone = 0;
    // The last line stays even when it alone is over the character limit, as output is still added
    // to it.
    while (lines.size() > 1 && (line_count() > limits.lines || characters > limits.characters)) {
        characters -= lines.front().length;
        lines.pop_front();
        ++gone;
    }
    dropped += gone;

    QScrollBar *vertical = verticalScrollBar();
    const int top = vertical->value();
    const int rows = std::max(1, viewport()->height() / line_height());
    vertical->setRange(0, std::max(0, static_cast<int>(line_count()) - rows));
    vertical->setPageStep(rows);
    // With 3 lines gone, a view at 500 moves to 497 and so shows the same text.
    vertical->setValue(follows ? vertical->maximum() : top - static_cast<int>(gone));
    QScrollBar *horizontal = horizontalScrollBar();
    // `longest` does not shrink when long lines are dropped, so the sideways range keeps its width
    // until clear().
    const int width = static_cast<int>(longest + RIGHT_MARGIN_CELLS) * cell_width();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(cell_width());
    viewport()->update();
}

bool ConsoleView::follows_output() const
{
    // When all lines fit, both are 0 and the view counts as following.
    return verticalScrollBar()->value() == verticalScrollBar()->maximum();
}

int ConsoleView::line_height() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int ConsoleView::cell_width() const
{
    // One character's width stands for all, so the columns line up only with a fixed-pitch font.
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

ConsoleView::Place ConsoleView::place_at(QPoint point) const
{
    // A drag can go outside the viewport, so the line and the column are held to what exists.
    const qsizetype index = std::clamp<qsizetype>(
        verticalScrollBar()->value() + point.y() / line_height(), 0, line_count() - 1);
    const int x = point.x() + horizontalScrollBar()->value();
    // A click past a character's middle places the cursor after it.
    const qsizetype column = (x + cell_width() / 2) / cell_width();
    return {dropped + index,
            std::clamp<qsizetype>(column, 0, lines[static_cast<std::size_t>(index)].length)};
}

std::optional<std::pair<ConsoleView::Place, ConsoleView::Place>> ConsoleView::selection() const
{
    if (!anchor || *anchor == cursor_place)
        return std::nullopt;
    const Place from = std::min(*anchor, cursor_place);
    const Place to = std::max(*anchor, cursor_place);
    // Lines gone from the ring take their part of the selection with them.
    if (to.line < dropped)
        return std::nullopt;
    return std::pair{from.line < dropped ? Place{dropped, 0} : from, to};
}

void ConsoleView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int height = line_height();
    const qsizetype first = verticalScrollBar()->value();
    for (qsizetype index = first; index < line_count(); ++index) {
        const int top = static_cast<int>(index - first) * height;
        if (top >= viewport()->height())
            break;
        draw_line(painter, lines[static_cast<std::size_t>(index)], dropped + index, top);
    }
}

// Draws the characters of `line` that are in sight, each stretch in its colour and the selected
// part in the selection's colours.
void ConsoleView::draw_line(QPainter &painter, const Line &line, qint64 number, int top) const
{
    const int cell = cell_width();
    const int shift = horizontalScrollBar()->value();
    const qsizetype first_column = shift / cell;
    // Two more columns, as a cell can be cut at either edge: 8-pixel cells, a shift of 20 and a
    // width of 100 give columns 2 to 15.
    const qsizetype last_column = first_column + viewport()->width() / cell + 2;
    const auto x_of = [&](qsizetype column) { return static_cast<int>(column) * cell - shift; };

    qsizetype selected_from = 0, selected_to = 0;
    if (const auto range = selection();
        range && number >= range->first.line && number <= range->second.line) {
        selected_from = number == range->first.line ? range->first.column : 0;
        // A selection that goes on past the line's end takes its line end too.
        selected_to = number == range->second.line ? range->second.column : line.length + 1;
        painter.fillRect(x_of(selected_from), top, x_of(selected_to) - x_of(selected_from),
                         line_height(), palette().color(QPalette::Highlight));
    }

    QFont font = painter.font();
    // Set for every line, as the painter is shared and would stay italic after a note.
    font.setItalic(line.note);
    painter.setFont(font);
    const int baseline = top + fontMetrics().ascent();
    qsizetype column = 0;
    for (const ColouredText &stretch : line.stretches) {
        const qsizetype end = column + stretch.text.size();
        const QColor colour =
            stretch.colour ? terminal_colour(*stretch.colour) : palette().color(QPalette::Text);
        // The part in sight, cut where the selection starts and ends.
        qsizetype at = std::max(column, first_column);
        const qsizetype stop = std::min(end, last_column);
        while (at < stop) {
            const bool selected = at >= selected_from && at < selected_to;
            qsizetype until = stop;
            // A stretch over columns 0 to 10 with 3 to 6 selected is drawn in three pieces, cut at
            // 3 and at 6.
            for (const qsizetype edge : {selected_from, selected_to}) {
                if (edge > at && edge < until)
                    until = edge;
            }
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : colour);
            painter.drawText(x_of(at), baseline, stretch.text.mid(at - column, until - at));
            at = until;
        }
        column = end;
    }
}

void ConsoleView::resizeEvent(QResizeEvent *event)
{
    const bool follows = follows_output();
    QAbstractScrollArea::resizeEvent(event);
    settle(follows);
}

void ConsoleView::scrollContentsBy(int, int)
{
    // Drawing starts from the scroll bars' values, so a repaint is all that a scroll needs.
    viewport()->update();
}

void ConsoleView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    cursor_place = place_at(event->position().toPoint());
    // With both ends in one place nothing is selected until the mouse moves, so a click also
    // clears an older selection.
    anchor = cursor_place;
    viewport()->update();
}

void ConsoleView::mouseMoveEvent(QMouseEvent *event)
{
    // clear() may remove the anchor during a drag; there is then nothing to extend.
    if (!(event->buttons() & Qt::LeftButton) || !anchor)
        return QAbstractScrollArea::mouseMoveEvent(event);
    cursor_place = place_at(event->position().toPoint());
    viewport()->update();
}

void ConsoleView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy))
        copy();
    else if (event->matches(QKeySequence::SelectAll))
        select_all();
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void ConsoleView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    //: The board console's context menu: copies the selected text.
    QAction *copy_action = menu.addAction(tr("&Copy"), this, &ConsoleView::copy);
    // The shortcuts last as long as this menu; with it closed, keyPressEvent() handles the keys.
    copy_action->setShortcut(QKeySequence::Copy);
    copy_action->setEnabled(selection().has_value());
    QAction *all_action = menu.addAction(tr("Select &All"), this, &ConsoleView::select_all);
    all_action->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

void ConsoleView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // Line height and cell width come from the font, so the scroll ranges must be worked out
    // again.
    if (event->type() == QEvent::FontChange)
        settle(follows_output());
}
