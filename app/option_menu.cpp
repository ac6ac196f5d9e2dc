#include "app/option_menu.h"

#include <QAbstractItemView>
#include <QEvent>

OptionMenu::OptionMenu(const QString &caption, QWidget *parent)
    : QComboBox(parent)
    , caption(caption)
{
    connect(this, &QComboBox::currentTextChanged, this, &OptionMenu::update_accessible_name);
    update_accessible_name();
}

void OptionMenu::set_choices(const QStringList &choices)
{
    clear();
    addItems(choices);
}

QStringList OptionMenu::choices() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts.append(itemText(i));
    return texts;
}

void OptionMenu::show_text(const QString &text)
{
    const int index = findText(text, Qt::MatchExactly);
    if (index < 0)
        setPlaceholderText(text);
    setCurrentIndex(index);
    update_accessible_name();
}

QString OptionMenu::shown_text() const
{
    return currentIndex() < 0 ? placeholderText() : currentText();
}

void OptionMenu::showPopup()
{
    if (popup_font_pending) {
        // Given to the list itself: under the window's style sheet, a font given to the popup
        // does not reach the list inside it, which kept the system's default size.
        view()->setFont(font());
        popup_font_pending = false;
    }
    QComboBox::showPopup();
}

void OptionMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        popup_font_pending = true;
        // Qt's combo box builds its popup list on every font change, to pass the font on:
        // giving the window's two menus their fonts built both lists at start-up (1.7 ms of the
        // window thread). Until the menu is polished, just before it is first shown, nothing
        // has measured it and its list is built only when first shown.
        if (!testAttribute(Qt::WA_WState_Polished)) {
            QWidget::changeEvent(event);
            return;
        }
    }
    QComboBox::changeEvent(event);
}

void OptionMenu::update_accessible_name()
{
    setAccessibleName(caption + QLatin1Char(' ') + shown_text());
}
