#pragma once

#include <QByteArray>

#include <optional>

// How one stand-in object misbehaves when it is requested, so tests can reproduce what the real
// store and a bad network do.
struct StoreFault {
    enum class Delivery {
        Whole,
        // Accept the request, then say nothing until the stall limit or the server's end.
        StallBeforeHead,
        // Send the head and half the body, then go quiet.
        StallMidBody,
        // Send the head and half the body, then reset the connection.
        CloseMidBody,
        // Announce the whole length, send half the body and close the connection cleanly.
        ShortBody,
    };

    // When not 0, this status and body are sent in place of the object.
    int status = 0;
    QByteArray body = {};
    // Sent as the Location header along with a forced status.
    QByteArray location = {};
    Delivery delivery = Delivery::Whole;
    // Sent as the Content-Encoding header of the object, whose bytes are then taken to be
    // encoded that way already (the store's gateway may compress what it passes on).
    QByteArray content_encoding = {};
    // When set, sent as the Content-Length header in place of the true length, or no such header
    // at all when empty; the body then ends with the connection, as a stream of unknown length.
    std::optional<QByteArray> content_length = {};
};

// The refusals the real store (and the hosted service's gateway) answer with, each as recorded
// from the real server: the status, and the JSON body byte for byte.
enum class StoreRefusal {
    // The storage server's own, all a 400 with the real status as text in `statusCode`.
    TokenExpired,
    TokenSignedWithOtherSecret,
    TokenNotAJwt,
    NoAuthorizationHeader,
    ObjectMissing,
    BucketMissing,
    // The database behind it is down: a true 500.
    DatabaseDown,
    // The hosted service's gateway, which checks the API key before the storage server.
    ApiKeyMissing,
    ApiKeyInvalid,
    // A path that is no route of the gateway: a true 404.
    NoRoute,
};

// The fault that answers with `refusal`.
StoreFault refusal_fault(StoreRefusal refusal);
