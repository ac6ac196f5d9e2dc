// The .env parser on arbitrary text: whatever a hand-edited file holds, every assignment it
// yields is one the environment can take, and reads back the same once written out in quotes.

#include "core/env_file.h"
#include "fuzz_expect.h"

namespace {

bool is_ascii_letter_or_underscore(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool is_variable_name(const QString &name)
{
    if (name.isEmpty() || !is_ascii_letter_or_underscore(name.front()))
        return false;
    for (const QChar c : name) {
        if (!is_ascii_letter_or_underscore(c) && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// The assignments as an env file, each value in a quote it does not contain; those holding
// both kinds of quote cannot be written so and are left out of `written`.
QString quoted_file(const QList<EnvAssignment> &assignments, QList<EnvAssignment> &written)
{
    QString file;
    for (const EnvAssignment &assignment : assignments) {
        const QString &value = assignment.second;
        const QChar quote = !value.contains(u'"') ? u'"' : u'\'';
        if (value.contains(quote))
            continue;
        file += assignment.first + u'=' + quote + value + quote + u'\n';
        written.append(assignment);
    }
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz_text(data, size);
    const QList<EnvAssignment> assignments = parse_env_file(text);

    expect(assignments.size() <= text.count(u'\n') + 1, "at most one assignment per line", text);
    for (const auto &[name, value] : assignments) {
        expect(is_variable_name(name), "every name is a valid variable name", text);
        expect(!value.contains(u'\n'), "a value ends with its line", text);
    }

    QList<EnvAssignment> written;
    const QString rewritten = quoted_file(assignments, written);
    expect(parse_env_file(rewritten) == written, "quoted values read back unchanged", text);
    return 0;
}
