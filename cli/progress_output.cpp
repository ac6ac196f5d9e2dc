#include "cli/progress_output.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The result and the message's first paragraph; the advice after it is for lines of its own.
QString outcome_line(const BoardEvent &event)
{
    return QStringLiteral("%1 - %2").arg(
        result_label(event.success ? SummaryRow::Result::Succeeded : SummaryRow::Result::Failed),
        message_paragraphs(event.message).value(0));
}

class PlainOutput : public ProgressOutput {
public:
    explicit PlainOutput(QTextStream &out)
        : out(out)
    {
    }

    void start(const QString &release_label, const QString &mode, const QStringList &ports) override
    {
        //: %1 is the command's name (flash or recover), %2 the release, %3 the ports.
        line(QCoreApplication::translate("ProgressOutput", "Starting %1 of %2 on %3")
                 .arg(mode, release_label, ports.join(", ")));
    }

    void release_status(const QString &text) override
    {
        //: A line on the release's download: "release: downloaded".
        line(QCoreApplication::translate("ProgressOutput", "release: %1").arg(text));
    }

    void board_event(const BoardEvent &event) override
    {
        switch (event.kind) {
        case BoardEvent::Kind::Step:
            shown[event.port] = {QString(), event.percent / 10};
            line(QStringLiteral("%1: %2").arg(event.port, event.step));
            break;
        case BoardEvent::Kind::Percent:
            percent_line(event);
            break;
        case BoardEvent::Kind::Finished: {
            // The advice on a line of its own, as the window shows it after a blank line.
            line(QStringLiteral("%1: %2").arg(event.port, outcome_line(event)));
            const QStringList paragraphs = message_paragraphs(event.message);
            for (qsizetype index = 1; index < paragraphs.size(); ++index)
                line(QStringLiteral("%1: %2").arg(event.port, paragraphs[index]));
            break;
        }
        }
    }

    void summary(const QList<SummaryRow> &rows, int) override
    {
        out << '\n' << summary_table(rows);
        out.flush();
    }

private:
    // What a board's last percentage line showed.
    struct Shown {
        QString image;
        int tenth = 0;
    };

    // A line whenever the tenth changes. The tool counts each image it writes from 0 again, so
    // while it names the image, the line does too and counts that image's share: one "100 %"
    // after another then reads as one image after another, not as the run starting over.
    void percent_line(const BoardEvent &event)
    {
        const bool by_image = !event.image.isEmpty();
        const Shown now{event.image, (by_image ? event.image_percent : event.percent) / 10};
        Shown &before = shown[event.port];
        if (now.image == before.image && now.tenth == before.tenth)
            return;
        before = now;
        if (by_image) {
            //: A plain progress line: the port, the image being written (bootloader,
            //: partitions, firmware, otadata) and how much of that image is written.
            line(QCoreApplication::translate("ProgressOutput", "%1: %2 %3 %")
                     .arg(event.port, event.image)
                     .arg(now.tenth * 10));
        } else {
            line(QStringLiteral("%1: %2 %").arg(event.port).arg(now.tenth * 10));
        }
    }

    void line(const QString &text)
    {
        out << text << '\n';
        out.flush();
    }

    QTextStream &out;
    QHash<QString, Shown> shown;
};

class TerminalOutput : public ProgressOutput {
public:
    TerminalOutput(QTextStream &out, int columns)
        : out(out)
        , columns(columns)
    {
    }

    void start(const QString &release_label, const QString &mode, const QStringList &ports) override
    {
        heading = QStringLiteral("%1 %2").arg(mode, release_label);
        //: The run's state before anything happened, after the release's name.
        status = QCoreApplication::translate("ProgressOutput", "starting");
        for (const QString &port : ports) {
            port_width = std::max(port_width, port.size());
            board_lines.insert(
                port, QCoreApplication::translate("ProgressOutput", "waiting for the download"));
        }
        order = ports;
        dirty = true;
    }

    void release_status(const QString &text) override
    {
        status = text;
        dirty = true;
    }

    void board_event(const BoardEvent &event) override
    {
        board_lines[event.port] =
            event.kind == BoardEvent::Kind::Finished
                ? outcome_line(event)
                : QStringLiteral("%1 %  %2").arg(event.percent, 3).arg(event.step);
        dirty = true;
    }

    void refresh() override
    {
        if (!dirty)
            return;
        dirty = false;
        // Back to the first line drawn last time, then every line anew, each cleared first.
        if (drawn_lines > 0)
            out << QStringLiteral("\x1b[%1A").arg(drawn_lines);
        draw(QStringLiteral("%1: %2").arg(heading, status));
        for (const QString &port : std::as_const(order))
            draw(QStringLiteral("%1  %2").arg(port.leftJustified(port_width), board_lines[port]));
        drawn_lines = static_cast<int>(order.size()) + 1;
        out.flush();
    }

    void summary(const QList<SummaryRow> &rows, int) override
    {
        refresh();
        out << '\n' << summary_table(rows);
        out.flush();
    }

private:
    // A line wider than the terminal would wrap, and the redraw would then miss its start.
    void draw(const QString &text)
    {
        const bool too_wide = columns > 1 && text.size() >= columns;
        out << "\r\x1b[2K" << (too_wide ? text.left(columns - 2) + QChar(0x2026) : text) << '\n';
    }

    QTextStream &out;
    QString heading;
    QString status;
    QStringList order;
    QHash<QString, QString> board_lines;
    const int columns;
    qsizetype port_width = 0;
    int drawn_lines = 0;
    bool dirty = false;
};

class JsonOutput : public ProgressOutput {
public:
    explicit JsonOutput(QTextStream &out)
        : out(out)
    {
    }

    void start(const QString &release_label, const QString &mode, const QStringList &ports) override
    {
        write({{"event", "start"},
               {"mode", mode},
               {"release", release_label},
               {"ports", QJsonArray::fromStringList(ports)}});
    }

    void release_status(const QString &text) override
    {
        write({{"event", "download"}, {"text", text}});
    }

    void board_event(const BoardEvent &event) override
    {
        switch (event.kind) {
        case BoardEvent::Kind::Step:
            write({{"event", "step"},
                   {"port", event.port},
                   {"step", event.step},
                   {"percent", event.percent}});
            break;
        case BoardEvent::Kind::Percent: {
            QJsonObject progress{
                {"event", "progress"}, {"port", event.port}, {"percent", event.percent}};
            if (!event.image.isEmpty()) {
                progress.insert("image", event.image);
                progress.insert("image_percent", event.image_percent);
            }
            write(progress);
            break;
        }
        case BoardEvent::Kind::Finished:
            write({{"event", "done"},
                   {"port", event.port},
                   {"mac", event.mac},
                   {"success", event.success},
                   {"start", start_text(event.start)},
                   {"heard_version", event.heard_version},
                   {"message", event.message}});
            break;
        }
    }

    void summary(const QList<SummaryRow> &rows, int exit_status) override
    {
        QJsonArray boards;
        for (const SummaryRow &row : rows) {
            boards.append(QJsonObject{{"port", row.port},
                                      {"mac", row.mac},
                                      {"result", result_text(row.result)},
                                      {"start", start_text(row.start)},
                                      {"heard_version", row.heard_version},
                                      {"message", row.message},
                                      {"seconds", row.seconds}});
        }
        write({{"event", "summary"}, {"exit_status", exit_status}, {"boards", boards}});
    }

private:
    void write(const QJsonObject &object)
    {
        out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
        out.flush();
    }

    QTextStream &out;
};

} // namespace

bool live_lines_fit(bool out_is_terminal, bool draws_in_place, int rows, int board_count)
{
    // The cursor ends on the line below the last one drawn.
    return out_is_terminal && draws_in_place && (rows == 0 || board_count + 1 < rows);
}

std::unique_ptr<ProgressOutput> make_progress_output(OutputStyle style, QTextStream &out,
                                                     int columns)
{
    switch (style) {
    case OutputStyle::Terminal:
        return std::make_unique<TerminalOutput>(out, columns);
    case OutputStyle::Plain:
        return std::make_unique<PlainOutput>(out);
    case OutputStyle::Json:
        return std::make_unique<JsonOutput>(out);
    }
    return nullptr;
}
