// The store client's reading of failed answers: whatever status and error body arrive, the user
// gets a message, the store's own code is believed only where the store is known to wrap it, and
// an answer is never taken for none.

#include "fuzz_expect.h"
#include "store/release_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <limits>

namespace {

template <typename T> std::optional<T> maybe(FuzzedDataProvider &input)
{
    return input.ConsumeBool() ? std::optional(input.ConsumeIntegral<T>()) : std::nullopt;
}

QString number_or_none(std::optional<qint64> number)
{
    return number ? QString::number(*number) : QStringLiteral("none");
}

// An error body, and the code it wraps the way the store does ({"statusCode":"404",...}) when
// it was built so. Random bytes seldom spell such an object, so half the bodies are built.
struct ErrorBody {
    QByteArray bytes;
    std::optional<int> wrapped_code;
};

ErrorBody error_body(FuzzedDataProvider &input)
{
    if (input.ConsumeBool())
        return {QByteArray::fromStdString(input.ConsumeRandomLengthString(4096)), std::nullopt};
    QJsonValue code;
    std::optional<int> wrapped_code;
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        wrapped_code = input.ConsumeBool() ? 403 : 404;
        code = QString::number(*wrapped_code);
        break;
    case 1:
        code = input.ConsumeIntegral<int>(); // a number, where the store writes text
        break;
    default:
        code = QString::fromStdString(input.ConsumeRandomLengthString(8));
        break;
    }
    const QJsonObject object{{QStringLiteral("statusCode"), code},
                             {QStringLiteral("error"), QStringLiteral("refused")},
                             {QStringLiteral("message"), QStringLiteral("refused")}};
    return {QJsonDocument(object).toJson(QJsonDocument::Compact), wrapped_code};
}

using Context = std::function<QString()>;

void check_classification(std::optional<int> http_status, const ErrorBody &body,
                          const QString &network_failure, const Context &context)
{
    const std::optional<StoreFailure> failure =
        classify_store_answer(network_failure, http_status, body.bytes);
    if (!http_status || *http_status == 200) {
        expect(failure.has_value() == (!http_status || !network_failure.isEmpty()),
               "only an object served whole is no failure", context);
        expect(!failure || failure->kind == StoreFailureKind::NoAnswer,
               "no answer, or one broken off, is the network's failure", context);
        return;
    }
    expect(failure.has_value() && failure->kind != StoreFailureKind::NoAnswer,
           "a store that answered is never taken for no answer", context);
    if (!failure)
        return;
    expect(*http_status != 400 || !body.wrapped_code ||
               failure->kind == (*body.wrapped_code == 403 ? StoreFailureKind::TokenRefused
                                                           : StoreFailureKind::ObjectMissing),
           "a 400 wrapping a 403 or 404 is read as that", context);
    expect(*http_status == 400 || failure->status == *http_status,
           "only a 400 is read as the status its body names", context);
    expect(!store_failure_text(*failure).isEmpty(), "every failure has its words", context);
    const QString message = image_failure_message(*failure, *http_status);
    const bool own_words = failure->kind == StoreFailureKind::TokenRefused ||
                           failure->kind == StoreFailureKind::ObjectMissing ||
                           failure->kind == StoreFailureKind::BucketMissing;
    expect(own_words || message.contains(QString::number(*http_status)),
           "an image refusal without words of its own names its status", context);
}

void check_truncation(std::optional<qint64> announced, bool content_coded, qint64 received,
                      std::optional<int> http_status, const Context &context)
{
    const std::optional<QString> text = truncated_body_text(announced, content_coded, received);
    expect(text.has_value() ==
               (announced && *announced >= 0 && !content_coded && received != *announced),
           "a body is short exactly when it differs from a length that can be measured", context);
    if (!text)
        return;
    expect(text->contains(QString::number(received)) && text->contains(QString::number(*announced)),
           "the loss names both lengths", context);
    expect(download_failure_message(*text, http_status) == *text,
           "the loss reaches the user in its own words", context);
}

void check_failure(const QString &failure_text, std::optional<int> http_status,
                   const Context &context)
{
    const QString message = download_failure_message(failure_text, http_status);
    expect(!message.isEmpty(), "every failure has a message", context);
    expect(message == failure_text || !http_status ||
               message.contains(QString::number(*http_status)),
           "a failure in other words names the status", context);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Most answers worth reading are a 400; other statuses come through as well.
    const int http_status = input.ConsumeBool() ? 400 : input.ConsumeIntegral<int>();
    const std::optional<qint64> announced = maybe<qint64>(input);
    const bool content_coded = input.ConsumeBool();
    // A count of bytes, which is never negative.
    const qint64 received =
        input.ConsumeIntegralInRange<qint64>(0, std::numeric_limits<qint64>::max());
    const std::optional<int> reply_status = maybe<int>(input);
    const QString failure_text = QString::fromStdString(input.ConsumeRandomLengthString(128));
    const ErrorBody body = error_body(input);

    const auto context = [&] {
        return QStringLiteral("status=%1 announced=%2 coded=%3 received=%4 reply_status=%5 "
                              "failure=[%6] body=[%7]")
            .arg(QString::number(http_status), number_or_none(announced),
                 content_coded ? QStringLiteral("yes") : QStringLiteral("no"),
                 QString::number(received), number_or_none(reply_status), failure_text,
                 QString::fromUtf8(body.bytes));
    };
    check_classification(reply_status, body, failure_text, context);
    check_classification(http_status, body, QString(), context);
    check_truncation(announced, content_coded, received, reply_status, context);
    check_failure(failure_text, reply_status, context);
    return 0;
}
