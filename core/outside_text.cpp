/*
 * Copies the text and replaces characters one for one, so its length and positions stay the same.
 */
#include "core/outside_text.h"

namespace {

bool is_hidden_control(char16_t code)
{
    if (code == u'\n' || code == u'\t')
        return false;
    // Surrogate halves start at 0xD800, so characters stored as a pair pass whole.
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

} // namespace

QString shown_outside_text(QStringView text)
{
    QString shown = text.toString();
    for (QChar &character : shown) {
        if (is_hidden_control(character.unicode()))
            character = QChar::ReplacementCharacter;
    }
    return shown;
}
