#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The program started from outside, as a user starts it: on the offscreen platform, with none of
// the five store settings inherited from the test's own environment (so that only its env file
// and `extra` count). It is killed when this goes.
class StartedProgram {
public:
    explicit StartedProgram(const QString &program,
                            const QProcessEnvironment &extra = QProcessEnvironment());
    ~StartedProgram();
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    // Waits for the start; false when the program could not be started (see error_text).
    bool wait_for_start();
    bool running() const { return process.state() == QProcess::Running; }
    QString error_text() const { return process.errorString(); }

private:
    QProcess process;
};
