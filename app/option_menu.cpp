#include "app/option_menu.h"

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

void OptionMenu::update_accessible_name()
{
    setAccessibleName(caption + QLatin1Char(' ') + shown_text());
}
