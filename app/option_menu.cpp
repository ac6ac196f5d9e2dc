#include "app/option_menu.h"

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
}

QString OptionMenu::shown_text() const
{
    return currentIndex() < 0 ? placeholderText() : currentText();
}
