// fake-esptool: a stand-in for Espressif's esptool 5 that the tests run in its place. It takes
// the argument vectors the program sends, prints what the real tool prints for them, keeps a
// simulated 4 MiB flash in a state directory, and fails in the ways a control file asks for.
// See state_dir.h for the files it keeps and control.h for the control file.

#include "fake_esptool/board.h"
#include "fake_esptool/console.h"
#include "fake_esptool/control.h"
#include "fake_esptool/invocation.h"
#include "fake_esptool/seen_config.h"
#include "fake_esptool/state_dir.h"
#include "fake_esptool/transcript_text.h"
#include "fake_esptool/usage_box.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    Console console;
    StateDir state(args);
    // Recorded before anything is checked, so a test sees refused vectors too.
    if (!state.record_run(args, QCoreApplication::applicationPid(), seen_config())) {
        console.err(QStringLiteral("fake-esptool: cannot record the run: %1\n").arg(state.error()));
        return 3;
    }

    // The one command that needs no port: the version line, then the bare number.
    if (args == QStringList{QStringLiteral("version")}) {
        console.out(transcript::version_line() + QStringLiteral("5.3.1\n"));
        return 0;
    }
    const auto parsed = parse_invocation(args);
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        if (!error->command_word.isEmpty())
            console.out(transcript::deprecation_warning(error->command_word) +
                        transcript::version_line());
        console.err(usage_box(*error));
        return 2;
    }
    const Invocation &invocation = std::get<Invocation>(parsed);

    const ControlResult control =
        read_control(state.path(QStringLiteral("control.json")), invocation.command_word);
    if (!control.error.isEmpty()) {
        console.err(QStringLiteral("fake-esptool: control.json: %1\n").arg(control.error));
        return 3;
    }
    Board board(invocation, control.control, state, console);
    return board.run();
}
