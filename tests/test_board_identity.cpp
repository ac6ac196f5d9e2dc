// Which board a device name reaches, and where a board is found again by its USB serial number.

#include "device/board_identity.h"
#include "support/test_files.h"

#include <QtTest>

// QtTest carries the cells of a data table as QVariants, so the types used as columns have to be
// known to the meta-type system.
Q_DECLARE_METATYPE(PortPlatform)
Q_DECLARE_METATYPE(BoardWhereabouts::Kind)
Q_DECLARE_METATYPE(BoardIdentity)

namespace {

const QString MAC_A = QStringLiteral("60:55:F9:F7:2C:A2");
const QString MAC_B = QStringLiteral("F4:12:FA:5C:7E:08");

// Vendor and product are the same for every port made here, so that only the device name and the
// serial number can tell two of them apart.
PortDescription board(const QString &device_name, const QString &serial_number)
{
    return {.device_name = device_name,
            .vendor_id = 0x303A,
            .product_id = 0x1001,
            .serial_number = serial_number};
}

} // namespace

// QtTest pairs a slot with the one of the same name ending in `_data`: that one fills the table,
// and the test then runs once for each row. A new row therefore needs no new code in the test, as
// long as its cells follow the order of the addColumn() calls.
class TestBoardIdentity : public QObject {
    Q_OBJECT

private slots:
    void same_device_data();
    void same_device();
    void finds_the_board_again_data();
    void finds_the_board_again();
    void records_the_serial_number_at_the_start();
    void one_board_named_twice_data();
    void one_board_named_twice();
};

// The words NODE, OTHER, LINK, GONE and DANGLING are keys that same_device() swaps for paths in
// its temporary folder. Other names, such as "COM5", go to the tested function as written.
void TestBoardIdentity::same_device_data()
{
    QTest::addColumn<PortPlatform>("platform");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");

    const auto windows = PortPlatform::Windows;
    const auto other = PortPlatform::Other;
    QTest::newRow("one name") << other << "/dev/ttyACM0"
                              << "/dev/ttyACM0" << true;
    QTest::newRow("two nodes") << other << "/dev/ttyACM0"
                               << "/dev/ttyACM1" << false;
    QTest::newRow("COM names regardless of case") << windows << "COM5"
                                                  << "com5" << true;
    // COM5 is not a match for COM15, although both end in the same digit.
    QTest::newRow("two COM names") << windows << "COM5"
                                   << "COM15" << false;
    QTest::newRow("node names keep their case") << other << "/dev/ttyACM0"
                                                << "/dev/TTYACM0" << false;
    // Links are followed in a folder of the test's: see the folder rows below.
    QTest::newRow("link to the node") << other << "NODE"
                                      << "LINK" << true;
    QTest::newRow("link to another node") << other << "OTHER"
                                          << "LINK" << false;
    // DANGLING points to the very path that GONE stands for, but no file is ever made there, and
    // the two are expected to count as different.
    QTest::newRow("link whose node is gone") << other << "GONE"
                                             << "DANGLING" << false;
}

void TestBoardIdentity::same_device()
{
    QFETCH(PortPlatform, platform);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);

    // A folder standing for /dev: two nodes, a link in the way /dev/serial/by-id has them, and
    // a link to a node that is gone.
    QTemporaryDir dev;
    QVERIFY(dev.isValid());
    const QHash<QString, QString> paths{{"NODE", dev.filePath("ttyACM0")},
                                        {"OTHER", dev.filePath("ttyACM1")},
                                        {"LINK", dev.filePath("by-id/usb-Espressif-if00")},
                                        {"GONE", dev.filePath("ttyACM2")},
                                        {"DANGLING", dev.filePath("by-id/usb-gone-if00")}};
    // Empty files are enough to stand for nodes, as the test needs them only to exist.
    QVERIFY(write_file(paths["NODE"], {}));
    QVERIFY(write_file(paths["OTHER"], {}));
    // The folder has to be there before the links are made in it.
    QVERIFY(QDir().mkpath(dev.filePath("by-id")));
    // A relative target is resolved from the link's own folder: from by-id, "../ttyACM0" leads to
    // the NODE file.
    QVERIFY(QFile::link("../ttyACM0", paths["LINK"]));
    QVERIFY(QFile::link("../ttyACM2", paths["DANGLING"]));

    // A name that is not a key is its own default: "LINK" becomes a path, while "COM5" stays
    // "COM5".
    first = paths.value(first, first);
    second = paths.value(second, second);
    // The leading `::` reaches the function under test; without it the name would mean this slot.
    QCOMPARE(::same_device(first, second, platform), same);
    // Asked again with the names swapped, as the answer must not depend on their order.
    QCOMPARE(::same_device(second, first, platform), same);
}

// Each row looks for a board recorded as /dev/ttyACM0. The expected device_name is filled only for
// CameBackAs, and other_serial_number only for Replaced; in the other rows both stay empty.
void TestBoardIdentity::finds_the_board_again_data()
{
    QTest::addColumn<QString>("serial_number"); // the board's, as recorded at the start
    QTest::addColumn<QList<PortDescription>>("ports");
    QTest::addColumn<BoardWhereabouts::Kind>("kind");
    QTest::addColumn<QString>("device_name");
    QTest::addColumn<QString>("other_serial_number");

    using Kind = BoardWhereabouts::Kind;
    // MAC_B is listed first, so taking the first port would fail here.
    QTest::newRow("back under its name")
        << MAC_A
        << QList<PortDescription>{board("/dev/ttyACM1", MAC_B), board("/dev/ttyACM0", MAC_A)}
        << Kind::Here << ""
        << "";
    QTest::newRow("back under another name")
        << MAC_A << QList<PortDescription>{board("/dev/ttyACM1", MAC_A)} << Kind::CameBackAs
        << "/dev/ttyACM1"
        << "";
    QTest::newRow("another board under its name")
        << MAC_A << QList<PortDescription>{board("/dev/ttyACM0", MAC_B)} << Kind::Replaced << ""
        << MAC_B;
    // Two answers compete: MAC_B sits under the recorded name, which alone would mean Replaced,
    // but MAC_A is listed at /dev/ttyACM1, and finding the board itself wins.
    QTest::newRow("itself elsewhere rather than another under its name")
        << MAC_A
        << QList<PortDescription>{board("/dev/ttyACM0", MAC_B), board("/dev/ttyACM1", MAC_A)}
        << Kind::CameBackAs << "/dev/ttyACM1"
        << "";
    QTest::newRow("not back") << MAC_A << QList<PortDescription>{board("/dev/ttyACM1", MAC_B)}
                              << Kind::Away << ""
                              << "";
    // What is under the name cannot be told apart from the board: it is not taken for it.
    QTest::newRow("a port without a serial number under its name")
        << MAC_A << QList<PortDescription>{board("/dev/ttyACM0", "")} << Kind::Away << ""
        << "";
    // With nothing recorded to compare, MAC_B under the name is no sign of a replacement, so the
    // result is Here.
    QTest::newRow("no serial number: by name alone")
        << "" << QList<PortDescription>{board("/dev/ttyACM0", MAC_B)} << Kind::Here << ""
        << "";
    QTest::newRow("no serial number, not listed")
        << "" << QList<PortDescription>{board("/dev/ttyACM1", "")} << Kind::Away << ""
        << "";
}

void TestBoardIdentity::finds_the_board_again()
{
    QFETCH(QString, serial_number);
    QFETCH(QList<PortDescription>, ports);
    QFETCH(BoardWhereabouts::Kind, kind);
    QFETCH(QString, device_name);
    QFETCH(QString, other_serial_number);

    // The recorded name and the platform are fixed here, so a row varies only the recorded serial
    // number and the ports listed.
    const BoardWhereabouts found =
        locate_board({"/dev/ttyACM0", serial_number}, ports, PortPlatform::Other);
    QCOMPARE(found.kind, kind);
    QCOMPARE(found.device_name, device_name);
    QCOMPARE(found.serial_number, other_serial_number);
}

// The lookup follows the platform's rule for names but keeps the name it was given: "com5" finds
// the port COM5 and takes MAC_A from it, yet stays "com5". A listed port without a serial number
// (COM7) and a port not listed (COM9) both leave the serial number empty.
void TestBoardIdentity::records_the_serial_number_at_the_start()
{
    const QList<PortDescription> ports{board("COM5", MAC_A), board("COM7", "")};
    QCOMPARE(identify_board("com5", ports, PortPlatform::Windows).serial_number, MAC_A);
    QCOMPARE(identify_board("com5", ports, PortPlatform::Windows).device_name, QString("com5"));
    QCOMPARE(identify_board("COM7", ports, PortPlatform::Windows).serial_number, QString());
    QCOMPARE(identify_board("COM9", ports, PortPlatform::Windows).serial_number, QString());
}

void TestBoardIdentity::one_board_named_twice_data()
{
    QTest::addColumn<PortPlatform>("platform");
    QTest::addColumn<QList<BoardIdentity>>("boards");
    QTest::addColumn<QStringList>("named_twice"); // empty when each board is named once

    const auto windows = PortPlatform::Windows;
    const auto other = PortPlatform::Other;
    // The two ttyUSB entries both have an empty serial number and still count as two boards: a
    // missing number matches nothing.
    QTest::newRow("each once") << other
                               << QList<BoardIdentity>{{"/dev/ttyACM0", MAC_A},
                                                       {"/dev/ttyACM1", MAC_B},
                                                       {"/dev/ttyUSB0", ""},
                                                       {"/dev/ttyUSB1", ""}}
                               << QStringList{};
    // The equal names are the first and third entries, so comparing neighbours alone would not
    // find them.
    QTest::newRow("one name twice")
        << other
        << QList<BoardIdentity>{{"/dev/ttyUSB0", ""}, {"/dev/ttyACM1", ""}, {"/dev/ttyUSB0", ""}}
        << QStringList{"/dev/ttyUSB0", "/dev/ttyUSB0"};
    QTest::newRow("COM5 and com5") << windows << QList<BoardIdentity>{{"COM5", ""}, {"com5", ""}}
                                   << QStringList{"COM5", "com5"};
    // The names differ and only MAC_A links the first and third entries. The pair is expected in
    // list order, each name spelled as it was given.
    QTest::newRow("one serial number under two names")
        << other
        << QList<BoardIdentity>{{"/dev/ttyACM0", MAC_A},
                                {"/dev/ttyACM1", MAC_B},
                                {"/dev/serial/by-id/usb-Espressif_" + MAC_A + "-if00", MAC_A}}
        << QStringList{"/dev/ttyACM0", "/dev/serial/by-id/usb-Espressif_" + MAC_A + "-if00"};
}

void TestBoardIdentity::one_board_named_twice()
{
    QFETCH(PortPlatform, platform);
    QFETCH(QList<BoardIdentity>, boards);
    QFETCH(QStringList, named_twice);

    const std::optional<std::pair<QString, QString>> found = board_named_twice(boards, platform);
    // No pair becomes an empty list, which lets one comparison cover both outcomes. Lists compare
    // element by element, so the order of the two names is checked as well.
    const QStringList names = found ? QStringList{found->first, found->second} : QStringList();
    QCOMPARE(names, named_twice);
}

// No window is needed, so this main runs without a GUI application. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBoardIdentity)
#include "test_board_identity.moc"
