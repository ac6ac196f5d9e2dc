#pragma once

#include <QByteArray>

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
};
