#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh folder that is the system's temporary directory (TMPDIR; TMP and TEMP on Windows) for as
// long as this lives, so that a test sees what the program leaves there, and nothing of anyone
// else's.
class TestTmpdir {
public:
    TestTmpdir();
    ~TestTmpdir();
    TestTmpdir(const TestTmpdir &) = delete;
    TestTmpdir &operator=(const TestTmpdir &) = delete;

    bool isValid() const { return folder.isValid(); }
    QString path() const { return folder.path(); }
    QString filePath(const QString &name) const { return folder.filePath(name); }

    // The operations' private folders ("kestova-*") still there.
    QStringList leftover_private_folders() const;

private:
    struct SavedVariable {
        const char *name;
        bool was_set;
        QByteArray value;
    };
    QTemporaryDir folder;
    QList<SavedVariable> saved;
};
