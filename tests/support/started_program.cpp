/*
 * Runs a program as a child process in a prepared environment, and kills it on destruction.
 */
#include "support/started_program.h"

StartedProgram::StartedProgram(const QString &program, const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"SUPABASE_URL", "SUPABASE_KEY", "FIRMWARE_TOKEN", "SUPABASE_BUCKET", "VERSIONS_FILE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so `extra` can bring back a removed setting or replace the offscreen
    // platform.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(program, {});
}

StartedProgram::~StartedProgram()
{
    process.kill();
    // Waits until the killed process has really ended.
    process.waitForFinished();
}

bool StartedProgram::wait_for_start()
{
    return process.waitForStarted();
}
