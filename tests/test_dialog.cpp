/*
 * Checks the message dialog through real Qt windows: where it opens, how it resizes, its colours,
 * icon, text and keys, and what it does to the caller's timers. Tests that open it through the
 * free functions are held until it closes, so they create a DialogCloser first and read what it
 * gathered afterwards. Tests that need to examine an open dialog build a MessageDialog themselves,
 * show it without blocking and find its parts by the object names btn_ok, lbl_message and
 * lbl_icon. Renaming one of those objects breaks the lookups here.
 */
#include "app/message_dialog.h"
#include "core/paths.h"
#include "support/dialog_closer.h"
#include "support/painted_fill.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

enum class Opener { ShowError, ShowInfo, CustomDefault };

// CustomDefault passes only the title and the message, so its row checks the look
// open_custom_dialog picks when the caller does not say whether this is an error.
void open_with(Opener opener, QWidget *main_window, const QString &title, const QString &message)
{
    switch (opener) {
    case Opener::ShowError:
        show_error(main_window, title, message);
        break;
    case Opener::ShowInfo:
        show_info(main_window, title, message);
        break;
    case Opener::CustomDefault:
        open_custom_dialog(main_window, title, message);
        break;
    }
}

// Puts given bytes at resources/app_icon.png beside the executable, or takes the file away,
// for one test; whatever was there before comes back afterwards.
class IconFileFixture {
public:
    IconFileFixture()
        : path(get_resource_path(QStringLiteral("app_icon.png")))
    {
        if (QFile::exists(path))
            QFile::rename(path, aside_path());
    }
    ~IconFileFixture()
    {
        // The test's file has to go first, because QFile::rename refuses to overwrite an existing
        // file. The directory is removed only if write() created it, and rmdir succeeds only on an
        // empty one.
        QFile::remove(path);
        if (QFile::exists(aside_path()))
            QFile::rename(aside_path(), path);
        else if (made_directory)
            QDir().rmdir(QFileInfo(path).absolutePath());
    }
    // A copy would run the same clean-up a second time and could delete the icon that the first
    // had just put back.
    IconFileFixture(const IconFileFixture &) = delete;
    IconFileFixture &operator=(const IconFileFixture &) = delete;

    // Call this once per fixture: a second call would find the directory present and reset
    // made_directory to false.
    void write(const QByteArray &bytes)
    {
        const QString directory = QFileInfo(path).absolutePath();
        // This must be asked before mkpath, after which the directory exists in either case.
        made_directory = !QFileInfo::exists(directory);
        QDir().mkpath(directory);
        // Leaving the function closes the file and flushes it, so the bytes are on disk before a
        // dialog looks for them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    // Staying in the same directory keeps the rename within one file system.
    QString aside_path() const { return path + QStringLiteral(".aside"); }
    const QString path;
    bool made_directory = false;
};

// Makes an image 128 pixels square, twice the 64 that the icon test expects, so a dialog that
// showed the picture at its stored size would fail there.
QByteArray png_bytes()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(QColor("#FF5C00"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A stand-in main window that counts how often it is painted.
class PaintCountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

// Lets the enum travel in a test data column, which holds its values as QVariant. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Opener)

class TestDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slots in this order. One ending in _data is not a test itself but fills the
    // rows for the slot of the same name without the ending.
    void centres_on_main_window_data();
    void centres_on_main_window();
    void only_height_is_resizable();
    void button_colours_tell_errors_apart_data();
    void button_colours_tell_errors_apart();
    void icon_shown_only_when_readable_data();
    void icon_shown_only_when_readable();
    void message_shown_as_written();
    void long_message_wraps_at_260_pixels();
    void open_dialog_pauses_the_caller_not_the_timers();
    void keyboard_closes_the_dialog_data();
    void keyboard_closes_the_dialog();
};

void TestDialog::centres_on_main_window_data()
{
    QTest::addColumn<QRect>("main_window");
    QTest::addColumn<QPoint>("dialog_position");

    // The dialog is 420 by 220, so x is 100 + (700 - 420) / 2 = 240 and y is 50 + (400 - 220) / 2
    // = 140. In the odd row, 281 / 2 and 181 / 2 round down to 140 and 90. In the last row the
    // negative origin counts in full: -50 + 140 = 90 and -30 + 90 = 60.
    QTest::newRow("even size") << QRect(100, 50, 700, 400) << QPoint(240, 140);
    QTest::newRow("odd size drops the half pixel") << QRect(0, 0, 701, 401) << QPoint(140, 90);
    QTest::newRow("partly off screen") << QRect(-50, -30, 700, 400) << QPoint(90, 60);
}

void TestDialog::centres_on_main_window()
{
    QFETCH(QRect, main_window);
    QFETCH(QPoint, dialog_position);
    // Positions are those of the window frames, as the user sees them.
    QWidget window;
    window.move(main_window.topLeft());
    window.resize(main_window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    DialogCloser closer;
    show_info(&window, QStringLiteral("Success"), QStringLiteral("Done."));

    QVERIFY(closer.closed());
    QCOMPARE(closer.title(), QStringLiteral("Success"));
    QCOMPARE(closer.message(), QStringLiteral("Done."));
    QCOMPARE(closer.geometry(), QRect(dialog_position, QSize(420, 220)));
}

void TestDialog::only_height_is_resizable()
{
    QWidget window;
    MessageDialog dialog(&window, QStringLiteral("Error"), QStringLiteral("Port busy."), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(420, 220));

    dialog.resize(420, 500);
    QCOMPARE(dialog.height(), 500);
    // The width is tried from both sides: a maximum alone would let 300 through, and a minimum
    // alone would let 600 through.
    dialog.resize(600, 220);
    QCOMPARE(dialog.size(), QSize(420, 220));
    dialog.resize(300, 220);
    QCOMPARE(dialog.width(), 420);
    // However small the user drags it, the message and the button stay whole.
    dialog.resize(420, 10);
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btn_ok"));
    QVERIFY(button != nullptr);
    // The mapped point is the button's lower edge in dialog coordinates, which must not fall below
    // the window.
    QVERIFY(dialog.height() >= button->mapTo(&dialog, QPoint(0, button->height())).y());
    // Shows that the window really did shrink from its opening height, so the check above was made
    // at the smallest size.
    QVERIFY(dialog.height() < 220);
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.parentWidget(), &window);
}

void TestDialog::button_colours_tell_errors_apart_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<bool>("is_error");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("hover");

    QTest::newRow("error") << Opener::ShowError << true << QColor("#e63946") << QColor("#d62828");
    QTest::newRow("information") << Opener::ShowInfo << false << QColor("#FF5C00")
                                 << QColor("#CC4A00");
    QTest::newRow("information by default")
        << Opener::CustomDefault << false << QColor("#FF5C00") << QColor("#CC4A00");
}

void TestDialog::button_colours_tell_errors_apart()
{
    QFETCH(Opener, opener);
    QFETCH(bool, is_error);
    QFETCH(QColor, fill);
    QFETCH(QColor, hover);
    QWidget window;

    DialogCloser closer;
    open_with(opener, &window, QStringLiteral("Title"), QStringLiteral("Message"));
    QVERIFY(closer.closed());
    // The normal fill is read from the dialog the opener made; the hover colour below comes from
    // one built directly with is_error, so each row's flag must agree with its opener.
    QCOMPARE(closer.button_colour(), fill);

    // Hovering needs the pointer to really arrive over the button; alone on screen, the
    // dialog is sure to get it.
    MessageDialog dialog(&window, QStringLiteral("Title"), QStringLiteral("Message"), is_error);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btn_ok"));
    QVERIFY(button != nullptr);
    QVERIFY(button->accessibleName().contains(QStringLiteral("OK")));
    // Starting off the button makes the second move cross onto it, even if the pointer already
    // rested there.
    QTest::mouseMove(&dialog, QPoint(1, 1));
    QTest::mouseMove(&dialog, button->mapTo(&dialog, button->rect().center()));
    QTRY_VERIFY(button->underMouse());
    QCOMPARE(painted_fill(button), hover);
}

void TestDialog::icon_shown_only_when_readable_data()
{
    QTest::addColumn<bool>("file_present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("icon_shown");

    QTest::newRow("no file") << false << QByteArray() << false;
    QTest::newRow("PNG") << true << png_bytes() << true;
    QTest::newRow("not an image") << true << QByteArray("not an image") << false;
}

void TestDialog::icon_shown_only_when_readable()
{
    QFETCH(bool, file_present);
    QFETCH(QByteArray, content);
    QFETCH(bool, icon_shown);
    // Declared before the dialog, so the icon file is settled when the dialog is built and
    // restored only after the dialog is gone.
    IconFileFixture icon_file;
    if (file_present)
        icon_file.write(content);

    QWidget window;
    MessageDialog dialog(&window, QStringLiteral("Chip ID"), QStringLiteral("ESP32-C6"), false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *icon = dialog.findChild<QLabel *>(QStringLiteral("lbl_icon"));
    auto *message = dialog.findChild<QLabel *>(QStringLiteral("lbl_message"));
    QVERIFY(message != nullptr);
    // An unreadable or absent icon means no label at all, not a hidden or empty one.
    QCOMPARE(icon != nullptr, icon_shown);
    const auto place = [&](QWidget *control) { return control->mapTo(&dialog, QPoint(0, 0)); };
    if (icon_shown) {
        // 20 either side of the icon and 30 above it, then the message with no gap of its own.
        QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(64, 64));
        // The message's x of 104 follows from these numbers: 20 + 64 + 20.
        QCOMPARE(QRect(place(icon), icon->size()), QRect(20, 30, 64, 64));
        QCOMPARE(place(message), QPoint(104, 30));
    } else {
        QCOMPARE(place(message), QPoint(0, 30));
    }
    // The button sits centred under both, 20 above the bottom edge.
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("btn_ok"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->width(), 100);
    // 210 is the middle of the fixed width of 420.
    QCOMPARE(place(button).x() + button->width() / 2, 210);
    QCOMPARE(dialog.height() - place(button).y() - button->height(), 20);
}

void TestDialog::message_shown_as_written()
{
    // Holds a tag, an ampersand and a line break, which a label left to detect rich text could
    // render instead of showing.
    const QString text = QStringLiteral("Reply <b>403</b> & more\nsecond line");
    QWidget window;
    MessageDialog dialog(&window, QStringLiteral("Error <i>"), text, true);

    auto *message = dialog.findChild<QLabel *>(QStringLiteral("lbl_message"));
    QVERIFY(message != nullptr);
    QCOMPARE(message->text(), text);
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(message->font().pixelSize(), 13);
    QVERIFY(message->accessibleName().contains(text));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Error <i>"));
    QVERIFY(dialog.accessibleName().contains(QStringLiteral("Error <i>")));
}

void TestDialog::long_message_wraps_at_260_pixels()
{
    const QString text = QStringLiteral("Failed to connect to the device on the selected port. "
                                        "Check that the cable carries data, that no other "
                                        "program holds the port, and try again.");
    QWidget window;
    MessageDialog dialog(&window, QStringLiteral("Error"), text, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *message = dialog.findChild<QLabel *>(QStringLiteral("lbl_message"));
    QVERIFY(message != nullptr);
    QVERIFY(message->wordWrap());
    QCOMPARE(message->width(), 260);
    const QFontMetrics metrics(message->font());
    // On one line the text would be wider than three full rows of 260, so wrapping needs at least
    // four rows, which the height check below relies on. Measuring with the label's own font keeps
    // this true whatever font the platform supplies.
    QVERIFY(metrics.horizontalAdvance(text) > 3 * 260);
    const int text_height = message->heightForWidth(message->width());
    QVERIFY2(text_height >= 4 * metrics.height(), qPrintable(QString::number(text_height)));
    // The window keeps its width however long the message is.
    QCOMPARE(dialog.width(), 420);
}

// The main window drains its message queue from a chain of single-shot timers, re-armed only
// after each handler returns; a handler that shows a message holds the chain until the user
// closes it, while everything else keeps running.
void TestDialog::open_dialog_pauses_the_caller_not_the_timers()
{
    PaintCountingWindow window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    int other_ticks = 0;
    QTimer other_timer;
    other_timer.setInterval(5);
    connect(&other_timer, &QTimer::timeout, [&] { ++other_ticks; });
    other_timer.start();

    int chain_ticks = 0;
    // The third tick stops inside show_error, so the re-arming below it runs only once the dialog
    // has closed. The handler refers to local variables, so the test must see the chain reach its
    // sixth and last tick before it returns.
    std::function<void()> drain = [&] {
        ++chain_ticks;
        if (chain_ticks == 3)
            show_error(&window, QStringLiteral("Error"), QStringLiteral("Flash failed."));
        if (chain_ticks < 6)
            QTimer::singleShot(20, &window, drain);
    };

    // No tick count is ever -1, so the comparisons fail if the closer's callback never runs.
    int chain_at_open = -1;
    int chain_at_close = -1;
    bool timers_ran = false;
    bool window_redrawn = false;
    // Runs while the dialog is open. Five more ticks of the 5 ms timer take about 25 ms, longer
    // than the chain's 20 ms step, so a chain that was still armed would have had time to move on
    // from 3.
    DialogCloser closer([&](QWidget *) {
        chain_at_open = chain_ticks;
        const int other_at_open = other_ticks;
        timers_ran = QTest::qWaitFor([&] { return other_ticks >= other_at_open + 5; });
        const int paints_at_open = window.paints;
        window.update();
        window_redrawn = QTest::qWaitFor([&] { return window.paints > paints_at_open; });
        chain_at_close = chain_ticks;
    });
    QTimer::singleShot(20, &window, drain);

    // Reaching 6 shows that the chain picked up again after the dialog closed.
    QTRY_COMPARE(chain_ticks, 6);
    QVERIFY(closer.closed());
    QCOMPARE(chain_at_open, 3);
    QCOMPARE(chain_at_close, 3);
    QVERIFY(timers_ran);
    QVERIFY(window_redrawn);
}

void TestDialog::keyboard_closes_the_dialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Return presses OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad Enter presses OK") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape closes") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestDialog::keyboard_closes_the_dialog()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QWidget window;
    MessageDialog dialog(&window, QStringLiteral("Error"), QStringLiteral("Port busy."), true);
    dialog.show();
    // Being exposed is not enough here: QApplication::focusWidget() reports a widget only once its
    // window is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget *focused = QApplication::focusWidget();
    QCOMPARE(focused, dialog.findChild<QPushButton *>(QStringLiteral("btn_ok")));

    // The key goes to the focused button, as a user's would; Escape is not handled there and
    // passes up to the dialog, which rejects.
    QTest::keyClick(focused, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

// Widgets need a QApplication, which the guiless variant of this macro does not create.
QTEST_MAIN(TestDialog)
#include "test_dialog.moc"
