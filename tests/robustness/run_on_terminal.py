#!/usr/bin/env python3
"""Runs a command with its standard output on a terminal of a given width
(a pseudo-terminal) and keeps everything written there in a file.

  run_on_terminal.py --columns N --output FILE [--hang-up-when PATH] -- COMMAND...

With --hang-up-when, the terminal goes away (its master side is closed)
once PATH exists, as when the terminal window is closed, and then removes
PATH, so that a script can wait for it to be gone: later writes of the
command fail. The command does not get the terminal as its controlling
terminal, so it sees a failed write rather than a hang-up signal. Exits
with the command's exit status (128 + N when signal N ended it)."""
import argparse
import fcntl
import os
import select
import struct
import subprocess
import sys
import termios


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--columns", type=int, required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--hang-up-when")
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()

    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, arguments.columns, 0, 0))
    child = subprocess.Popen(arguments.command, stdin=subprocess.DEVNULL, stdout=slave)
    os.close(slave)
    with open(arguments.output, "wb") as output:
        while master is not None:
            if arguments.hang_up_when and os.path.exists(arguments.hang_up_when):
                os.close(master)
                master = None
                os.remove(arguments.hang_up_when)
                break
            ready, _, _ = select.select([master], [], [], 0.02)
            if ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    data = b""
                if not data:
                    break
                output.write(data)
            elif child.poll() is not None:
                break
    status = child.wait()
    sys.exit(128 - status if status < 0 else status)


if __name__ == "__main__":
    main()
