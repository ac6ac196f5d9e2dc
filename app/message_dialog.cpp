#include "app/message_dialog.h"

#include "core/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DIALOG_WIDTH = 420;
constexpr int DIALOG_HEIGHT = 220;
constexpr int ICON_SIZE = 64;
constexpr int MESSAGE_WRAP_WIDTH = 260;
constexpr int MESSAGE_PIXEL_SIZE = 13;
constexpr int BUTTON_WIDTH = 100;

// Puts the control in a bare cell whose margins are the gaps around it. A label's own contents
// margins would not do: its frame resets them whenever the style changes.
QWidget *with_gaps(QWidget *control, const QMargins &gaps, Qt::Alignment alignment)
{
    auto *cell = new QWidget(control->parentWidget());
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(gaps);
    layout->addWidget(control, 0, alignment);
    return cell;
}

// The program's icon at 64 × 64, or nothing: a missing or unreadable icon only costs the
// decoration, so it is left out without a word.
QLabel *make_icon_label(QWidget *dialog)
{
    const QString path = get_resource_path(QStringLiteral("app_icon.png"));
    if (!QFileInfo::exists(path))
        return nullptr;
    const QPixmap image(path);
    if (image.isNull())
        return nullptr;

    // Scaled for the screen's pixel density, so the icon stays sharp at 64 logical pixels.
    const qreal ratio = dialog->devicePixelRatioF();
    QPixmap scaled = image.scaled(QSize(ICON_SIZE, ICON_SIZE) * ratio, Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);

    auto *icon = new QLabel(dialog);
    icon->setObjectName(QStringLiteral("lbl_icon"));
    icon->setPixmap(scaled);
    return icon;
}

QLabel *make_message_label(QWidget *dialog, const QString &message)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("lbl_message"));
    // Messages carry server replies and file names; none of that may be read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(message);
    label->setAccessibleName(message);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFixedWidth(MESSAGE_WRAP_WIDTH);
    QFont font = label->font();
    font.setPixelSize(MESSAGE_PIXEL_SIZE);
    label->setFont(font);
    return label;
}

QString ok_button_style(bool is_error)
{
    const char *fill = is_error ? "#e63946" : "#FF5C00";
    const char *hover = is_error ? "#d62828" : "#CC4A00";
    // Native styles paint their own bevel over a plain background colour, hence no border.
    return QStringLiteral("QPushButton#btn_ok { background-color: %1; color: white; border: none; }"
                          "QPushButton#btn_ok:hover { background-color: %2; }")
        .arg(QLatin1String(fill), QLatin1String(hover));
}

QPushButton *make_ok_button(QDialog *dialog, bool is_error)
{
    auto *button = new QPushButton(QCoreApplication::translate("MessageDialog", "OK"), dialog);
    button->setObjectName(QStringLiteral("btn_ok"));
    button->setAccessibleName(button->text());
    button->setFixedWidth(BUTTON_WIDTH);
    button->setStyleSheet(ok_button_style(is_error));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    return button;
}

} // namespace

MessageDialog::MessageDialog(QWidget *main_window, const QString &title, const QString &message,
                             bool is_error)
    : QDialog(main_window)
{
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    // A long message may need the user to make the dialog taller, never wider; the layout
    // keeps it at least as tall as the icon and the button need.
    resize(DIALOG_WIDTH, DIALOG_HEIGHT);
    setFixedWidth(DIALOG_WIDTH);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    if (QLabel *icon = make_icon_label(this))
        grid->addWidget(with_gaps(icon, QMargins(20, 30, 20, 30), Qt::AlignTop), 0, 0,
                        Qt::AlignTop);
    grid->addWidget(with_gaps(make_message_label(this, message), QMargins(0, 30, 20, 30),
                              Qt::AlignLeft | Qt::AlignTop),
                    0, 1);
    grid->addWidget(
        with_gaps(make_ok_button(this, is_error), QMargins(0, 0, 0, 20), Qt::AlignHCenter), 1, 0, 1,
        2);

    // Whole-number halves, as pixels are counted; without a main window the system places it.
    if (main_window != nullptr)
        move(main_window->x() + main_window->width() / 2 - DIALOG_WIDTH / 2,
             main_window->y() + main_window->height() / 2 - DIALOG_HEIGHT / 2);
}

void open_custom_dialog(QWidget *main_window, const QString &title, const QString &message,
                        bool is_error)
{
    MessageDialog dialog(main_window, title, message, is_error);
    dialog.exec();
}

void show_error(QWidget *main_window, const QString &title, const QString &message)
{
    open_custom_dialog(main_window, title, message, true);
}

void show_info(QWidget *main_window, const QString &title, const QString &message)
{
    open_custom_dialog(main_window, title, message, false);
}
