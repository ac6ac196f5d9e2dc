#pragma once

#include <QString>

#include <concepts>
#include <cstddef>
#include <cstdint>

// The fuzz input as text, decoded the way the program decodes files and tool output.
QString fuzz_text(const std::uint8_t *data, std::size_t size);

// Stops the run, naming the rule that did not hold and the input it failed on; libFuzzer then
// keeps the input as a crash file to replay.
[[noreturn]] void fail(const char *rule, const QString &input);

inline void expect(bool holds, const char *rule, const QString &input)
{
    if (!holds)
        fail(rule, input);
}

// For an input made of several parts, which is put into words only when a rule breaks.
template <std::invocable Describe>
void expect(bool holds, const char *rule, const Describe &describe)
{
    if (!holds)
        fail(rule, describe());
}
