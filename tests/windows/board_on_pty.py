#!/usr/bin/env python3
"""A board's console behind a pseudo-terminal, for Windows programs under Wine to reach as a COM
port: Wine opens whatever $WINEPREFIX/dosdevices/comN links to.
    board_on_pty.py LINK RECEIVED
Makes the terminal, links LINK (e.g. $WINEPREFIX/dosdevices/com31) to it, prints "ready" and
answers each line that ends in CR LF with "<line>: done" CR LF, as the board's console answers a
command. Everything that arrives is appended to RECEIVED, byte for byte. Ends on SIGTERM."""
import os
import select
import signal
import sys
import tty

link, received_path = sys.argv[1], sys.argv[2]
board, port = os.openpty()
# No echo and no translation of line ends: the program sees only what the board sends. The
# board's side of the port stays open here, so that the terminal outlives each close of it.
tty.setraw(port)
if os.path.lexists(link):
    os.remove(link)
os.symlink(os.ttyname(port), link)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
print("ready", flush=True)

pending = b""
with open(received_path, "ab", buffering=0) as received:
    while True:
        select.select([board], [], [])
        data = os.read(board, 1024)
        received.write(data)
        pending += data
        while b"\r\n" in pending:
            line, pending = pending.split(b"\r\n", 1)
            os.write(board, line + b": done\r\n")
