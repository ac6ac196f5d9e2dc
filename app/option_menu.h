#pragma once

#include <QComboBox>

// A drop-down choice menu whose shown text may also be a text that is not one of its choices
// (such as "Checking for updates..." while the choices stay as they were).
class OptionMenu : public QComboBox {
    Q_OBJECT

public:
    // `caption` is the label that names the menu on screen ("Firmware:"); screen readers get
    // it together with the shown text.
    OptionMenu(const QString &caption, QWidget *parent);

    void set_choices(const QStringList &choices);
    QStringList choices() const;

    // Shows `text`: the first choice equal to it, or the text alone when no choice is.
    void show_text(const QString &text);
    QString shown_text() const;

    void showPopup() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void update_accessible_name();

    QString caption;
    // Set by a font change that the list has not received yet (see showPopup).
    bool popup_font_pending = false;
};
