#pragma once

#include <QDialog>

class QWidget;

// The program's own message box: its icon on the left, the message on the right and one "OK"
// button below; errors and information differ only in the button's colours. Its object names
// ("lbl_icon", "lbl_message", "btn_ok") are stable, for style sheets and tests.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(QWidget *main_window, const QString &title, const QString &message,
                  bool is_error);
};

// Shows the message and returns once the user has closed it. Meanwhile all input goes to the
// dialog, while the main window keeps redrawing and its timers keep running.
void open_custom_dialog(QWidget *main_window, const QString &title, const QString &message,
                        bool is_error = false);
void show_error(QWidget *main_window, const QString &title, const QString &message);
void show_info(QWidget *main_window, const QString &title, const QString &message);
