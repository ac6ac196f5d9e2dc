#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class MessageQueue;

// The first number in `text` written directly before a "%" ("42.5%" but not "50 %").
std::optional<double> first_percentage(QStringView text);

// Text sink for an operation: every written piece becomes a "log" message, and the first
// percentage in it a "percent_update". Callable from any thread.
class RedirectText {
public:
    explicit RedirectText(MessageQueue &queue)
        : queue(queue)
    {
    }

    void write(const QString &piece);
    // Everything written is posted at once, so there is nothing to flush.
    void flush() {}

private:
    MessageQueue &queue;
};
