#!/usr/bin/python3
"""A local SMTP server for the tests: loopback only, AUTH PLAIN/LOGIN with one
user (when given), every accepted message written to the folder as N.eml with
its envelope recipients in N.rcpt, every log-in tried as a line "user password"
of logins.txt. Prints its port, then serves until stdin closes."""
import argparse
import logging
import os
import socket
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.lock = threading.Lock()

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            n = self.count
        base = os.path.join(self.folder, str(n))
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        return "250 OK"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--user", default="")
    p.add_argument("--password", default="")
    a = p.parse_args()
    logging.getLogger("mail.log").setLevel(logging.ERROR)

    def authenticate(server, session, envelope, mechanism, data):
        if isinstance(data, LoginPassword):
            with open(os.path.join(a.folder, "logins.txt"), "a") as f:
                f.write(data.login.decode(errors="replace") + " " + data.password.decode(errors="replace") + "\n")
        ok = isinstance(data, LoginPassword) and data.login.decode() == a.user and data.password.decode() == a.password
        return AuthResult(success=ok, handled=False)

    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    kwargs = {}
    if a.user:
        kwargs = dict(authenticator=authenticate, auth_required=True, auth_require_tls=False)
    controller = Controller(Recorder(a.folder), hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
