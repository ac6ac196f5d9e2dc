/*
 * Builds one Qt style sheet string by filling colours into rule templates. theme_rules covers
 * whole control types with colours from the theme, and window_rules covers single widgets by
 * object name, mostly with fixed colours. window_style_sheet joins the two for one mode, so a
 * change of theme or mode needs a newly built sheet. Colours pass through css(), which gives the
 * #RRGGBB form that the templates expect.
 */
#include "app/window_style.h"

#include "app/color_names.h"
#include "app/theme.h"

#include <QColor>
#include <QStringList>

namespace {

QString css(const QColor &color)
{
    // HexRgb leaves out the alpha channel, so a translucent theme colour is drawn opaque.
    return color.name(QColor::HexRgb);
}

QString css(const char *x11_name)
{
    // value() throws std::bad_optional_access when the name does not resolve, so names passed here
    // must be ones resolve_color_name knows; "#RRGGBB" strings go the same way.
    return css(resolve_color_name(QLatin1String(x11_name)).value());
}

// The text colour of a disabled control: its text faded towards its fill.
QString faded(const QColor &text, const QColor &fill)
{
    // Each channel is 55% text and 45% fill: white text (1.0) on a black fill (0.0) gives 0.55, a
    // mid grey. The result is an opaque colour mixed in advance, so it does not depend on what is
    // painted behind the text.
    constexpr double keep = 0.55;
    return css(
        QColor::fromRgbF(static_cast<float>(text.redF() * keep + fill.redF() * (1 - keep)),
                         static_cast<float>(text.greenF() * keep + fill.greenF() * (1 - keep)),
                         static_cast<float>(text.blueF() * keep + fill.blueF() * (1 - keep))));
}

QString theme_rules(const Theme &theme, bool dark)
{
    const auto c = [dark](const ColorPair &pair) { return css(pair.in_mode(dark)); };
    const ControlColors &button = theme.button;
    const ControlColors &menu = theme.menu;
    // Some controls borrow colours from another kind: the progress bar's chunk takes the button's
    // fill, a combo box's list takes the frame's fill and the label's text, and menu bars take the
    // window's fill and the menu's hover. Changing such a slot therefore recolours more than its
    // own control. The framed rule applies only to a QFrame whose "framed" property is true.
    return QStringList{
        QStringLiteral("QMainWindow, QDialog { background-color: %1; }").arg(c(theme.window.fill)),
        QStringLiteral("QWidget { color: %1; }").arg(c(theme.window.text)),
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(c(theme.label.text)),
        QStringLiteral("QFrame[framed=\"true\"] { background-color: %1; border: 1px solid %2;"
                       " border-radius: 6px; }")
            .arg(c(theme.frame.fill), c(theme.frame.border)),
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                       " border-radius: 6px; padding: 2px 8px; }")
            .arg(c(button.fill), c(button.text)),
        QStringLiteral("QPushButton:hover { background-color: %1; }").arg(c(button.hover)),
        QStringLiteral("QPushButton:disabled { color: %1; }")
            .arg(faded(button.text.in_mode(dark), button.fill.in_mode(dark))),
        QStringLiteral("QComboBox { background-color: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 6px; padding: 0 8px; }")
            .arg(c(menu.fill), c(menu.text), c(menu.border)),
        QStringLiteral("QComboBox:hover { background-color: %1; }").arg(c(menu.hover)),
        QStringLiteral("QComboBox::drop-down { border: none; width: 22px; }"),
        QStringLiteral("QComboBox::down-arrow { image: url(:/themes/arrow_down.png); width: 10px;"
                       " height: 7px; }"),
        QStringLiteral("QComboBox:disabled { color: %1; }")
            .arg(faded(menu.text.in_mode(dark), menu.fill.in_mode(dark))),
        QStringLiteral("QComboBox QAbstractItemView { background-color: %1; color: %2;"
                       " selection-background-color: %3; selection-color: %4; }")
            .arg(c(theme.frame.fill), c(theme.label.text), c(menu.hover), c(menu.text)),
        QStringLiteral("QProgressBar { background-color: %1; border: none; border-radius: 4px;"
                       " max-height: 8px; }")
            .arg(c(theme.progress_bar.fill)),
        QStringLiteral("QProgressBar::chunk { background-color: %1; border-radius: 4px; }")
            .arg(c(button.fill)),
        QStringLiteral("QPlainTextEdit, ConsoleView { background-color: %1; color: %2;"
                       " border: 1px solid %3;"
                       " border-radius: 6px; }")
            .arg(c(theme.textbox.fill), c(theme.textbox.text), c(theme.textbox.border)),
        QStringLiteral("QMenuBar, QMenu { background-color: %1; color: %2; }")
            .arg(c(theme.window.fill), c(theme.label.text)),
        QStringLiteral("QMenuBar::item:selected, QMenu::item:selected { background-color: %1;"
                       " color: %2; }")
            .arg(c(menu.hover), c(menu.text)),
    }
        .join(QLatin1Char('\n'));
}

QString window_rules(const Theme &theme, bool dark)
{
    // Chooses between two colour names by mode, for colours that the theme has no slot for.
    const auto pick = [dark](const char *light, const char *dark_name) {
        return css(dark ? dark_name : light);
    };
    // A selector with an object name outranks one with only a type, so these rules win over the
    // QPushButton rules of theme_rules. That is also why each button here has its own hover rule:
    // its fixed background would otherwise hide the general hover colour. Properties not set here,
    // such as the corner radius, still come from the general rule.
    return QStringList{
        QStringLiteral("QLabel#lbl_firmware { color: %1; }").arg(css("gray")),
        QStringLiteral("QPushButton#btn_check_update { background: transparent; color: %1;"
                       " border: 1px solid %1; }")
            .arg(css("gray")),
        QStringLiteral("QPushButton#btn_check_update:hover { background-color: %1; }")
            .arg(pick("gray90", "gray20")),
        QStringLiteral("QPushButton#btn_toggle_log { background: transparent; color: %1;"
                       " border: 1px solid %2; }")
            .arg(pick("gray10", "gray90"), css(theme.button.border.in_mode(dark))),
        QStringLiteral("QPushButton#btn_toggle_log:hover { background-color: %1; }")
            .arg(css(theme.button.hover.in_mode(dark))),
        QStringLiteral("QPushButton#btn_recover { background-color: %1; }").arg(css("#D32F2F")),
        QStringLiteral("QPushButton#btn_recover:hover { background-color: %1; }")
            .arg(css("#B71C1C")),
        QStringLiteral("QPushButton#btn_flash { background-color: %1; }").arg(css("#FF5C00")),
        QStringLiteral("QPushButton#btn_flash:hover { background-color: %1; }").arg(css("#CC4A00")),
    }
        .join(QLatin1Char('\n'));
}

} // namespace

QString window_style_sheet(const Theme &theme, bool dark_mode)
{
    return theme_rules(theme, dark_mode) + QLatin1Char('\n') + window_rules(theme, dark_mode);
}
