#pragma once

#include <QColor>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

// Closes the next modal dialog the program opens, the way a user would, by pressing its "OK"
// button, after noting what it showed. Create it just before the call that opens the dialog:
//
//     DialogCloser closer;
//     show_error(&window, "Error", "Port not found");
//     QVERIFY(closer.closed());
//     QCOMPARE(closer.message(), "Port not found");
//
// An optional inspection runs while the dialog is open, before "OK" is pressed.
class DialogCloser : public QObject {
    Q_OBJECT

public:
    explicit DialogCloser(std::function<void(QWidget *dialog)> inspect = {});

    bool closed() const { return was_closed; }
    QString title() const { return seen_title; }
    QString message() const { return seen_message; }
    // Position and size of the dialog as the window system placed it.
    QRect geometry() const { return seen_geometry; }
    // The "OK" button's fill as painted, which tells an error from information.
    QColor button_colour() const { return seen_button_colour; }

private:
    void close_modal_dialog();

    QTimer poll_timer;
    std::function<void(QWidget *)> inspect;
    bool was_closed = false;
    QString seen_title;
    QString seen_message;
    QRect seen_geometry;
    QColor seen_button_colour;
};
