// The second contender of the start-up figures: the main window's controls, with their texts in
// their fonts and sizes, shown by a program that links Qt Widgets only and does nothing else (no
// style sheet, menu bar, icon, configuration, ports or catalogue). Any window that shows this
// content pays as much; what the program takes beyond it is its own. Started by the bench driver;
// it reports when its first event-loop tick after show() ran and how much memory it then holds.

#include "startup_report.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

template <typename Control>
void add(QVBoxLayout *column, Control *control, int pixel_size, bool bold = false)
{
    QFont font = control->font();
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    control->setFont(font);
    column->addWidget(control);
}

QComboBox *menu_showing(const QString &text)
{
    auto *menu = new QComboBox;
    menu->addItem(text);
    return menu;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(700, 400);
    auto *column = new QVBoxLayout(&window);
    add(column, new QLabel(QStringLiteral("Kestova Utility")), 24, true);
    add(column, new QLabel(QStringLiteral("System Repair & Firmware Restoration Utility")), 14);
    add(column, new QLabel(QStringLiteral("Firmware:")), 12);
    add(column, menu_showing(QStringLiteral("Checking for updates...")), 12);
    add(column, new QPushButton(QStringLiteral("↻ Refresh")), 11);
    add(column, new QLabel(QStringLiteral("Device Port:")), 13, true);
    add(column, menu_showing(QStringLiteral("No serial devices found")), 13);
    add(column, new QPushButton(QStringLiteral("Refresh Ports")), 13);
    add(column, new QPushButton(QStringLiteral("RECOVER DEVICE\n(Erase All + Flash)")), 14, true);
    add(column, new QPushButton(QStringLiteral("FLASH FIRMWARE\n(Update Only)")), 14, true);
    add(column, new QLabel(QStringLiteral("Initializing...")), 12);
    add(column, new QPushButton(QStringLiteral("Show Log")), 13);
    column->addWidget(new QProgressBar);
    window.show();
    QTimer::singleShot(0, &report_started_then_idle_memory);
    return QApplication::exec();
}
