/*
 * Points the temporary-directory variables at a folder of its own and puts their earlier state
 * back on destruction.
 */
#include "support/test_tmpdir.h"

#include <QDir>
#include <QFile>

namespace {

// Where QDir::tempPath() looks: Windows asks GetTempPath, which reads TMP, then TEMP.
#ifdef Q_OS_WIN
const char *const TEMP_VARIABLES[] = {"TMP", "TEMP"};
#else
const char *const TEMP_VARIABLES[] = {"TMPDIR"};
#endif

} // namespace

TestTmpdir::TestTmpdir()
{
    for (const char *name : TEMP_VARIABLES) {
        // qgetenv() returns an empty array for unset and for empty variables, so being set is
        // recorded separately.
        saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, QFile::encodeName(QDir::toNativeSeparators(folder.path())));
    }
}

// This body runs before `folder` is destroyed, so the variables stop naming the folder before it
// is removed.
TestTmpdir::~TestTmpdir()
{
    for (const SavedVariable &variable : std::as_const(saved)) {
        if (variable.was_set)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

QStringList TestTmpdir::leftover_private_folders() const
{
    return QDir(folder.path()).entryList({QStringLiteral("kestova-*")}, QDir::Dirs | QDir::Hidden);
}
