#include "device/console_text_filter.h"

#include <utility>

namespace {

constexpr char16_t ESCAPE = 0x1b;
constexpr char16_t BELL = 0x07;
constexpr char16_t CANCEL = 0x18;
constexpr char16_t SUBSTITUTE = 0x1a;
constexpr char16_t DELETE = 0x7f;
// The C1 controls that begin a sequence, as 8-bit forms of ESC [, ESC ] and the other strings.
constexpr char16_t CONTROL_SEQUENCE_INTRODUCER = 0x9b;
constexpr char16_t STRING_TERMINATOR = 0x9c;
// A colour code is a few numbers; anything longer is not one, and is not kept while it lasts.
constexpr qsizetype MAX_COLOUR_PARAMETERS = 64;

bool in(char16_t character, char16_t first, char16_t last)
{
    return character >= first && character <= last;
}

bool starts_string(char16_t after_escape)
{
    // OSC, DCS, SOS, PM, APC.
    return after_escape == u']' || after_escape == u'P' || after_escape == u'X' ||
           after_escape == u'^' || after_escape == u'_';
}

bool is_c1_string_start(char16_t character)
{
    return character == 0x9d || character == 0x90 || character == 0x98 || character == 0x9e ||
           character == 0x9f;
}

bool is_shown_control(char16_t character)
{
    return character == u'\n' || character == u'\r' || character == u'\t';
}

bool is_control(char16_t character)
{
    return character < 0x20 || in(character, DELETE, 0x9f);
}

// Where the last character of `bytes` starts when it is cut off (a lead byte without all the
// bytes it announces); the end of `bytes` when it is whole.
qsizetype end_of_whole_characters(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xc0) == 0x80)
            continue; // a continuation byte
        if ((byte & 0xc0) == 0xc0) {
            const qsizetype length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
            if (length > back)
                return bytes.size() - back;
        }
        break;
    }
    return bytes.size();
}

} // namespace

QString ConsoleTextFilter::take(QByteArrayView bytes)
{
    QByteArray whole = std::exchange(unfinished_character, QByteArray());
    whole.append(bytes);
    const qsizetype end = end_of_whole_characters(whole);
    unfinished_character = whole.sliced(end);
    whole.truncate(end);
    const QString text = QString::fromUtf8(whole);
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text)
        read(character, shown);
    return shown;
}

void ConsoleTextFilter::read(QChar qchar, QString &shown)
{
    const char16_t character = qchar.unicode();
    switch (state) {
    case State::Text:
        if (character == ESCAPE)
            state = State::Escape;
        else if (character == CONTROL_SEQUENCE_INTRODUCER)
            start_control_sequence();
        else if (is_c1_string_start(character))
            state = State::String;
        else if (!is_control(character) || is_shown_control(character))
            shown.append(qchar);
        return;
    case State::Escape:
        if (character == u'[')
            start_control_sequence();
        else if (starts_string(character))
            state = State::String;
        else if (in(character, 0x20, 0x2f))
            state = State::EscapeIntermediate;
        else if (in(character, 0x30, 0x7e))
            state = State::Text; // a two-character sequence, such as ESC c (reset)
        else if (character != ESCAPE)
            break; // not a sequence: the character counts on its own
        return;
    case State::EscapeIntermediate:
        if (in(character, 0x20, 0x2f))
            return;
        if (in(character, 0x30, 0x7e)) {
            state = State::Text;
            return;
        }
        break;
    case State::ControlSequence:
        if (in(character, 0x30, 0x3f)) {
            // Digits and ';' (or ':') make a colour code; '<', '=', '>', '?' mark private ones.
            colour_code = colour_code && (in(character, u'0', u';')) &&
                          parameters.size() < MAX_COLOUR_PARAMETERS;
            if (colour_code)
                parameters.append(qchar);
            return;
        }
        if (in(character, 0x20, 0x2f)) {
            colour_code = false;
            return;
        }
        if (in(character, 0x40, 0x7e)) {
            end_control_sequence(qchar, shown);
            return;
        }
        break;
    case State::String:
        if (character == ESCAPE)
            state = State::StringEscape;
        else if (character == BELL || character == STRING_TERMINATOR || character == CANCEL ||
                 character == SUBSTITUTE)
            state = State::Text;
        else if (character == u'\n')
            break; // an unfinished string ends at a line's end, so it cannot hide all that follows
        return;
    case State::StringEscape:
        if (character == u'\\') {
            state = State::Text;
            return;
        }
        // ESC followed by anything else ends the string and begins a sequence of its own.
        state = State::Escape;
        read(qchar, shown);
        return;
    }
    // The sequence was cut short by `character`, which counts as text of its own.
    state = State::Text;
    read(qchar, shown);
}

void ConsoleTextFilter::start_control_sequence()
{
    state = State::ControlSequence;
    parameters.clear();
    colour_code = true;
}

void ConsoleTextFilter::end_control_sequence(QChar final_character, QString &shown)
{
    state = State::Text;
    if (colour_code && final_character == u'm')
        shown += QChar(ESCAPE) + QLatin1Char('[') + parameters + QLatin1Char('m');
}
