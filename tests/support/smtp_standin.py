#!/usr/bin/python3
"""A local SMTP server for the tests: loopback only, AUTH PLAIN/LOGIN with one
user (when given), every accepted message written to the folder as N.eml with
its envelope recipients in N.rcpt, every log-in tried as a line "user password"
of logins.txt. Prints its port, then serves until stdin closes. --delay S
answers each message's data after S seconds; --hang-after N never answers the
data of the message after the N-th accepted one (written as hung.eml), once;
--drop-after N closes the connection unanswered at the data of the message
after the N-th accepted one, once;
--starttls offers STARTTLS (a certificate of its own, which no client trusts)
and the log-in only after it; --refuse ADDRESS answers that recipient
"550 5.1.1 Mailbox unavailable". Each STARTTLS and AUTH asked for is written
as a line of commands.log."""
import argparse
import asyncio
import logging
import os
import socket
import ssl
import subprocess
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def note(folder, line):
    with open(os.path.join(folder, "commands.log"), "a") as f:
        f.write(line + "\n")


class Recorder:
    def __init__(self, folder, delay, hang_after, refused, drop_after):
        self.folder = folder
        self.drop_after = drop_after
        self.refused = refused
        self.count = 0
        self.delay = delay
        self.hang_after = hang_after
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == self.refused:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.delay:
            await asyncio.sleep(self.delay)
        with self.lock:
            drop = self.count == self.drop_after
            if drop:
                self.drop_after = -1
        if drop:
            server.transport.abort()
            return "421 4.4.2 Connection dropped"
        with self.lock:
            hang = self.count == self.hang_after
            if hang:
                self.hang_after = -1
            else:
                self.count += 1
            n = self.count
        if hang:
            with open(os.path.join(self.folder, "hung.eml"), "wb") as f:
                f.write(envelope.original_content or envelope.content)
            await asyncio.sleep(3600)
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
    p.add_argument("--delay", type=float, default=0)
    p.add_argument("--hang-after", type=int, default=-1)
    p.add_argument("--drop-after", type=int, default=-1)
    p.add_argument("--starttls", action="store_true")
    p.add_argument("--refuse", default="")
    a = p.parse_args()
    logging.getLogger("mail.log").setLevel(logging.ERROR)

    def authenticate(server, session, envelope, mechanism, data):
        note(a.folder, "AUTH")
        if isinstance(data, LoginPassword):
            with open(os.path.join(a.folder, "logins.txt"), "a") as f:
                f.write(data.login.decode(errors="replace") + " " + data.password.decode(errors="replace") + "\n")
        ok = isinstance(data, LoginPassword) and data.login.decode() == a.user and data.password.decode() == a.password
        return AuthResult(success=ok, handled=False)

    class NotingSMTP(SMTP):
        async def smtp_STARTTLS(self, arg):
            note(a.folder, "STARTTLS")
            return await super().smtp_STARTTLS(arg)

    class NotingController(Controller):
        def factory(self):
            return NotingSMTP(self.handler, **self.SMTP_kwargs)

    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    kwargs = {}
    if a.user:
        kwargs = dict(authenticator=authenticate, auth_required=True, auth_require_tls=a.starttls)
    if a.starttls:
        # The handshakes its certificate fails are what the tests expect.
        logging.getLogger("mail.log").setLevel(logging.CRITICAL)
        key, cert = os.path.join(a.folder, "key.pem"), os.path.join(a.folder, "cert.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                        "-days", "1", "-keyout", key, "-out", cert], check=True, capture_output=True)
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)
        kwargs["tls_context"] = context
        kwargs["require_starttls"] = False
    controller = NotingController(Recorder(a.folder, a.delay, a.hang_after, a.refuse, a.drop_after), hostname="127.0.0.1", port=port,
                                  **kwargs)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
