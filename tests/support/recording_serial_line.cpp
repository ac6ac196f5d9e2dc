/*
 * Turns each call on a serial line into text in a shared recorder, with no device behind it. The
 * overrides go through note(), which writes the call down and may throw, so a failing call never
 * gets as far as returning a result. Lines from one recorder append to the same list and answer
 * from the same bytes.
 */
#include "support/recording_serial_line.h"

#include "core/user_facing_error.h"

namespace {

class RecordingSerialLine final : public SerialLine {
public:
    explicit RecordingSerialLine(SerialLineRecorder &recorder)
        : recorder(recorder)
    {
    }

    void open(const QString &device_name, qint32 baud) override
    {
        note(QStringLiteral("open %1 %2").arg(device_name).arg(baud));
    }
    void set_data_terminal_ready(bool active) override { note(line_change("dtr", active)); }
    void set_request_to_send(bool active) override { note(line_change("rts", active)); }
    void write(const QByteArray &bytes) override
    {
        note(QStringLiteral("write ") + QString::fromUtf8(bytes));
    }
    void pause(std::chrono::milliseconds duration) override
    {
        note(QStringLiteral("pause %1 ms").arg(duration.count()));
    }
    qint64 bytes_waiting() override
    {
        note(QStringLiteral("waiting"));
        return recorder.waiting.size();
    }
    QByteArray read(qint64 count, std::chrono::milliseconds timeout) override
    {
        note(QStringLiteral("read %1 in %2 ms").arg(count).arg(timeout.count()));
        // Nothing is taken out of the recorder and no time passes, so a repeated read returns the
        // same bytes: with 3 waiting and 4 arriving, read(5) gives the first 5 each time.
        return (recorder.waiting + recorder.arriving).left(count);
    }
    void close() override { note(QStringLiteral("close")); }

private:
    static QString line_change(const char *line, bool active)
    {
        return QStringLiteral("%1 %2").arg(QLatin1String(line),
                                           active ? QStringLiteral("on") : QStringLiteral("off"));
    }

    void note(const QString &call)
    {
        recorder.calls.append(call);
        // Just the first word counts, so "dtr" fails both "dtr on" and "dtr off".
        if (call.section(QLatin1Char(' '), 0, 0) == recorder.failing_call)
            throw UserFacingError(recorder.failure_text);
    }

    SerialLineRecorder &recorder;
};

} // namespace

SerialLineFactory SerialLineRecorder::factory()
{
    return [this] { return std::make_unique<RecordingSerialLine>(*this); };
}
