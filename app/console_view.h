#pragma once

#include "app/console_colours.h"

#include <QAbstractScrollArea>

#include <deque>
#include <optional>

// The board console's output: a ring of coloured lines, of which only those in sight are drawn,
// on a grid of character cells as a terminal draws them. Taking in output costs the same however
// much the scroll-back holds, and dropping its oldest lines costs nothing more, where a text
// document lays out every line it takes in and now and then compacts all it holds. Text is
// selected with the mouse or Select All and copied with the keyboard's copy keys or the context
// menu.
class ConsoleView : public QAbstractScrollArea {
    Q_OBJECT

public:
    struct Limits {
        // Lines kept; older ones go first.
        qsizetype lines = 0;
        // Characters kept in all lines, so that long lines cannot make the ring grow without end.
        qsizetype characters = 0;
        // A line is broken after this many characters without a line end.
        qsizetype line_length = 0;
    };

    explicit ConsoleView(Limits limits, QWidget *parent = nullptr);

    // Appends the board's output; each "\n" ends a line.
    void append_output(const QList<ColouredText> &stretches);
    // Appends a note of the console's own on a line of its own, in italics, and scrolls to it.
    void append_note(const QString &text);
    void clear();

    // The lines held, the last one unfinished (empty after a line end).
    qsizetype line_count() const;
    QString line_text(qsizetype index) const;
    const QList<ColouredText> &line_stretches(qsizetype index) const;
    // Everything held, lines ended by "\n".
    QString plain_text() const;
    QString selected_text() const;
    void select_all();
    void copy() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Line {
        QList<ColouredText> stretches;
        qsizetype length = 0;
        bool note = false;
    };
    // A place between two characters; `line` counts every line ever appended, so that places
    // stay put when the oldest lines go.
    struct Place {
        qint64 line = 0;
        qsizetype column = 0;
        auto operator<=>(const Place &) const = default;
    };

    void add_text(const QString &text, std::optional<int> colour);
    void start_line();
    // Drops the oldest lines past the limits and brings the scroll bars up to date, at the end
    // when the view `follows` the output, else on the same lines as before.
    void settle(bool follows);
    bool follows_output() const;
    int line_height() const;
    int cell_width() const;
    Place place_at(QPoint point) const;
    std::optional<std::pair<Place, Place>> selection() const;
    void draw_line(QPainter &painter, const Line &line, qint64 number, int top) const;

    const Limits limits;
    std::deque<Line> lines{1};
    // Lines dropped or cleared since the start: the first line held is line number `dropped`.
    qint64 dropped = 0;
    qsizetype characters = 0;
    qsizetype longest = 0;
    std::optional<Place> anchor;
    Place cursor_place;
};
