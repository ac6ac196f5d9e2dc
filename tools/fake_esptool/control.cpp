/*
 * Turns the optional JSON control file into the settings for one command. read_control() parses
 * the file, checks the section names, then runs a new Reader over each section and keeps the
 * result of the one that applies. The Reader's checks share a convention: they return false after
 * storing a message in error, and the first failure stops the reading. A key that is left out
 * keeps the default already in CommandControl.
 */
#include "fake_esptool/control.h"

#include "fake_esptool/transcript_text.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

const QStringList kSections = {QStringLiteral("default"), QStringLiteral("erase_flash"),
                               QStringLiteral("write_flash"), QStringLiteral("chip-id")};

// Checks one section. The section name is kept only to be quoted in error messages.
struct Reader {
    QString section;
    QString error;

    // Returns true for a missing key and leaves target alone, so the caller's default stands. Only
    // a real JSON boolean is accepted, not 0 or 1.
    bool flag(const QJsonObject &object, const QString &key, bool &target)
    {
        if (!object.contains(key))
            return true;
        if (!object[key].isBool())
            return fail(key, QStringLiteral("true or false"));
        target = object[key].toBool();
        return true;
    }

    bool whole(const QJsonObject &object, const QString &key, int low, int high, int &target)
    {
        if (!object.contains(key))
            return true;
        const double value = object[key].toDouble(-1.0);
        // JSON has a single number type, so whole numbers are recognised by value: 3.0 passes and
        // 2.5 does not. The range check comes before the cast, which keeps the conversion to int
        // within bounds.
        if (!object[key].isDouble() || value != std::floor(value) || value < low || value > high)
            return fail(key, QStringLiteral("a whole number from %1 to %2").arg(low).arg(high));
        target = static_cast<int>(value);
        return true;
    }

    // Always returns false, so a check can record its message and fail in one statement. A bad
    // count reads: "dots" in "default" must be a whole number from 0 to 100000.
    bool fail(const QString &key, const QString &expected)
    {
        error = QStringLiteral("\"%1\" in \"%2\" must be %3").arg(key, section, expected);
        return false;
    }

    // On failure control may be partly filled, so the caller must drop it.
    bool read(const QJsonObject &object, CommandControl &control)
    {
        static const QStringList known = {
            QStringLiteral("no_such_port"),   QStringLiteral("port_error"),
            QStringLiteral("no_answer"),      QStringLiteral("dots"),
            QStringLiteral("exit"),           QStringLiteral("hang"),
            QStringLiteral("stall_ms"),       QStringLiteral("fail_at_percent"),
            QStringLiteral("fail_file"),      QStringLiteral("step_ms"),
            QStringLiteral("message"),        QStringLiteral("mac"),
            QStringLiteral("restart_gone_ms")};
        // Unknown keys are looked for before any value is checked, so a misspelt key is reported
        // ahead of a bad value. A new setting must be added to the list above as well as read
        // below.
        for (const QString &key : object.keys()) {
            if (!known.contains(key)) {
                error = QStringLiteral("unknown key \"%1\" in \"%2\"").arg(key, section);
                return false;
            }
        }
        // One day in milliseconds, 86400000, which fits in an int.
        constexpr int kLongest = 24 * 60 * 60 * 1000;
        // These two settings are optional in CommandControl, while whole() fills a plain int. They
        // are read into locals and copied only if the key is present; otherwise a missing "exit"
        // would look like a request to end with status 0.
        int exit_status = 0;
        int restart_gone_ms = 0;
        if (!flag(object, QStringLiteral("no_such_port"), control.no_such_port) ||
            !flag(object, QStringLiteral("no_answer"), control.no_answer) ||
            !whole(object, QStringLiteral("dots"), 0, 100000, control.dots) ||
            !whole(object, QStringLiteral("exit"), 0, 255, exit_status) ||
            !flag(object, QStringLiteral("hang"), control.hang) ||
            !whole(object, QStringLiteral("stall_ms"), 0, kLongest, control.stall_ms) ||
            !whole(object, QStringLiteral("fail_file"), 0, 1000, control.fail_file) ||
            !whole(object, QStringLiteral("step_ms"), 0, kLongest, control.step_ms) ||
            !whole(object, QStringLiteral("restart_gone_ms"), 0, kLongest, restart_gone_ms))
            return false;
        if (object.contains(QStringLiteral("restart_gone_ms")))
            control.restart_gone_ms = restart_gone_ms;
        if (object.contains(QStringLiteral("mac"))) {
            static const QRegularExpression form(QStringLiteral("^[0-9a-f]{2}(:[0-9a-f]{2}){5}$"));
            const QJsonValue value = object[QStringLiteral("mac")];
            if (!value.isString() || !form.match(value.toString()).hasMatch())
                return fail(QStringLiteral("mac"),
                            QStringLiteral("six lower-case hex pairs with colons"));
            control.mac = value.toString();
        }
        if (object.contains(QStringLiteral("exit")))
            control.exit_status = exit_status;
        if (object.contains(QStringLiteral("fail_at_percent"))) {
            const QJsonValue value = object[QStringLiteral("fail_at_percent")];
            // Unlike the settings read by whole(), this one may have a fraction, such as 12.5.
            // Both ends of the range are allowed.
            if (!value.isDouble() || value.toDouble() < 0.0 || value.toDouble() > 100.0)
                return fail(QStringLiteral("fail_at_percent"),
                            QStringLiteral("a number from 0 to 100"));
            control.fail_at_percent = value.toDouble();
        }
        if (object.contains(QStringLiteral("port_error"))) {
            // A value that isn't a string turns into an empty one here and is then judged by the
            // list like any other. The same list supplies the error text, so the two cannot drift
            // apart.
            const QString reason = object[QStringLiteral("port_error")].toString();
            if (!port_error_reasons().contains(reason))
                return fail(QStringLiteral("port_error"),
                            QStringLiteral("one of: ") +
                                port_error_reasons().join(QStringLiteral(", ")));
            control.port_error = reason;
        }
        if (object.contains(QStringLiteral("message"))) {
            // An empty text is accepted; Board then falls back on its own wording.
            if (!object[QStringLiteral("message")].isString())
                return fail(QStringLiteral("message"), QStringLiteral("a text"));
            control.message = object[QStringLiteral("message")].toString();
        }
        return true;
    }
};

} // namespace

// Callers must look at error first: the control may already be filled in when a later section
// turns out to be bad.
ControlResult read_control(const QString &path, const QString &command_key)
{
    ControlResult result;
    QFile file(path);
    // An absent file is the normal case and yields the defaults with no error.
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot read it: %1").arg(file.errorString());
        return result;
    }
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse_error);
    // Covers both broken JSON and valid JSON of another shape. A file holding [1, 2] parses
    // without an error, so it needs a message of its own.
    if (!document.isObject()) {
        result.error = parse_error.error != QJsonParseError::NoError
                           ? parse_error.errorString()
                           : QStringLiteral("it must hold one JSON object");
        return result;
    }
    const QJsonObject root = document.object();
    for (const QString &key : root.keys()) {
        if (!kSections.contains(key) || !root[key].isObject()) {
            result.error = QStringLiteral("\"%1\" is not a command name with an object").arg(key);
            return result;
        }
    }
    // Every section is checked, not only the one in use, so a mistake shows on the first run.
    for (const QString &key : root.keys()) {
        // Each section starts from fresh defaults, so nothing set in one leaks into another.
        Reader reader{key, {}};
        CommandControl control;
        if (!reader.read(root[key].toObject(), control)) {
            result.error = reader.error;
            return result;
        }
        // With "default" and "write_flash" in the file, write_flash takes its own section and
        // chip-id takes "default". If neither condition holds for any section, the built-in
        // defaults remain.
        if (key == command_key || (key == QLatin1String("default") && !root.contains(command_key)))
            result.control = control;
    }
    return result;
}
