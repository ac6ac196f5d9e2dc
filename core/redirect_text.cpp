/*
 * Turns each written piece into queue messages, the log text first and then the percentage found
 * in it, if there is one.
 */
#include "core/redirect_text.h"

#include "core/message_queue.h"

#include <QRegularExpression>

std::optional<double> first_percentage(QStringView text)
{
    static const QRegularExpression percentage(QStringLiteral("(\\d+(?:\\.\\d+)?)%"));
    const QRegularExpressionMatch match = percentage.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.capturedView(1).toDouble();
}

void RedirectText::write(const QString &piece)
{
    queue.post(worker::Log{piece});
    if (const std::optional<double> percent = first_percentage(piece))
        queue.post(worker::PercentUpdate{*percent});
}
