#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The places where the board's access rule for udev (60-kestova-one.rules, which lets whoever
// is logged in at the computer open the board's port) is installed: the .deb's, on systems
// with and without /lib merged into /usr/lib, and the one the README gives for installing it
// by hand.
QStringList access_rule_paths();

// The first of `paths` that holds the rule; nothing when none does, and always nothing outside
// Linux, which has no udev.
std::optional<QString> installed_access_rule(const QStringList &paths = access_rule_paths());

// Whether this user may open the device node `device_name` for reading and writing, as its
// permissions say; nothing outside Linux, where ports have no such node.
std::optional<bool> may_open_device_node(const QString &device_name);
