#include "support/test_tmpdir.h"

#include <QDir>
#include <QFile>

TestTmpdir::TestTmpdir()
    : had_tmpdir(qEnvironmentVariableIsSet("TMPDIR"))
    , saved_tmpdir(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
}

TestTmpdir::~TestTmpdir()
{
    if (had_tmpdir)
        qputenv("TMPDIR", saved_tmpdir);
    else
        qunsetenv("TMPDIR");
}

QStringList TestTmpdir::leftover_private_folders() const
{
    return QDir(folder.path()).entryList({QStringLiteral("kestova-*")}, QDir::Dirs | QDir::Hidden);
}
