#pragma once

#include <QString>
#include <QtGlobal>

// What background work must not leave behind when the program ends in the middle of it: the
// flashing tool's child processes and the operations' private directories. Closing the window
// ends the program at once, without waiting for its background threads, so the work registers
// these while they exist and the program's exit path clears them up.

void track_child_process(qint64 pid);
void untrack_child_process(qint64 pid);

void track_private_directory(const QString &path);
// Removes the directory and all it holds; false when some of it stayed. On Windows a folder
// cannot go while a process has it as its working directory, and a tool that has just ended or
// been killed may hold it a moment longer, so a removal that fails is tried again for a while.
bool remove_private_directory(const QString &path);
void untrack_private_directory(const QString &path);

// Kills every tracked child process and removes every tracked directory. For the program's
// exit path: the threads that own them are abandoned right after.
void abandon_background_work();
