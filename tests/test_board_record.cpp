// The record file of kestova-flash's finished boards: its format follows the file's name, and
// each line is on the disk before the board shows as finished. The system's fsync is wrapped
// here, so that the test sees which file was synced and how much of it was there by then.

#include "cli/board_record.h"

#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// A file as the disk knows it, and its size, at each fsync.
struct Sync {
    dev_t device;
    ino_t inode;
    off_t size;
};

std::mutex syncs_mutex;
std::vector<Sync> syncs;

} // namespace

// Found before the C library's by every call in the test program, the record's included.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto system_fsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        const std::lock_guard lock(syncs_mutex);
        syncs.push_back({status.st_dev, status.st_ino, status.st_size});
    }
    return system_fsync(fd);
}
#endif

class TestBoardRecord : public QObject {
    Q_OBJECT

private slots:
    void the_format_follows_the_name_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("csv");
        QTest::newRow("csv") << "line.csv" << true;
        QTest::newRow("CSV in capitals") << "RECORD.CSV" << true;
        QTest::newRow("mixed case") << "line.Csv" << true;
        QTest::newRow("JSON Lines") << "line.jsonl" << false;
        QTest::newRow("csv only inside the name") << "line.csv.old" << false;
        QTest::newRow("no extension") << "record" << false;
    }

    void the_format_follows_the_name()
    {
        QFETCH(QString, path);
        QFETCH(bool, csv);
        QCOMPARE(record_format(path), csv ? RecordFormat::Csv : RecordFormat::JsonLines);
    }

    // A record started before is continued: a CSV file gets its heading once, and the next line
    // follows the last whole one directly.
    void the_record_continues_what_is_there_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("new CSV") << "line.csv" << QByteArray() << csv_heading();
        QTest::newRow("CSV with a line") << "line.csv" << csv_heading() + "a line\n"
                                         << csv_heading() + "a line\n";
        QTest::newRow("JSON Lines with a line")
            << "line.jsonl" << QByteArray("{}\n") << QByteArray("{}\n");
        QTest::newRow("JSON Lines with one character")
            << "line.jsonl" << QByteArray("\n") << QByteArray("\n");
    }

    void the_record_continues_what_is_there()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, start);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
        file.close();
        RecordEntry entry;
        entry.port = "/dev/ttyACM0";
        {
            BoardRecord record;
            record.open(path);
            record.append(entry);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), start + record_line(entry, record_format(path)));
    }

    // A power cut right after a board shows as finished keeps its line: the record is synced
    // once the whole line is in it, before append() returns.
    void each_line_is_synced_once_it_is_whole()
    {
#ifdef Q_OS_WIN
        QSKIP("The record is committed with _commit on Windows, which this test does not see.");
#else
        QTemporaryDir folder;
        const QString path = folder.filePath("line.csv");
        BoardRecord record;
        record.open(path);
        RecordEntry entry;
        entry.port = "/dev/ttyACM0";
        entry.result = "OK";
        for (int board = 0; board < 2; ++board) {
            {
                const std::lock_guard lock(syncs_mutex);
                syncs.clear();
            }
            record.append(entry);
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
            const std::lock_guard lock(syncs_mutex);
            QVERIFY2(std::any_of(syncs.begin(), syncs.end(),
                                 [&](const Sync &sync) {
                                     return sync.device == status.st_dev &&
                                            sync.inode == status.st_ino &&
                                            sync.size == status.st_size;
                                 }),
                     "the record was not synced with its new line");
        }
#endif
    }
};

QTEST_APPLESS_MAIN(TestBoardRecord)
#include "test_board_record.moc"
