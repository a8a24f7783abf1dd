#!/usr/bin/env python3
"""Stand-in of the school's web site for the tests (engine/doc/web.md).

web_site.py FOLDER [KEY]: makes a throwaway CA and a certificate for
127.0.0.1 and localhost in FOLDER with openssl (ca.pem, a second unrelated
ca-other.pem for the wrong-certificate case), serves HTTPS on a free port
of 127.0.0.1, writes the port into FOLDER/port, and appends every request
as one JSON line to FOLDER/requests.jsonl. Canned enrolments (103 with two
files); the city "Wolne" answers late (the timeout case). POST /sms is a stand-in SMS
gateway: a form of user=bramka, password=sekret, from, to, message; the
number 500500500 is refused with 500, a wrong log-in with 403; a post with
an Idempotency-Key header seen before is answered with the message id given
first and logged as a repeat ("powtorka"), delivering nothing again. A test
steers a path or a number with FOLDER/zachowanie.json, {"/api/pobranie" or
"sms:NUMBER": {"czekaj": seconds before answering (the request is logged
first), "zerwij": true (the connection closed without an answer),
"kod": status, "dlugosc": bytes of padding in the body}}, read at each
request. With
SZK_SITE_BULK=N in the environment the site also holds N generated
enrolments, 1,000 a day from SZK_SITE_BULK_FROM (YYYY-MM-DD, 2025-01-01 by
default; for the benchmarks).
"""
import http.server
import json
import os
import ssl
import subprocess
import sys
import time
import urllib.parse

FOLDER = sys.argv[1]
KEY = sys.argv[2] if len(sys.argv) > 2 else "klucz-testowy"

ENROLMENTS = [
    {"ID": 101, "NAZWISKO": "Kowalska", "IMIE": "Anna", "MIASTO": "Kraków", "KIERUNEK": "Technik informatyk",
     "SEMESTR": "1", "DATA": "2026-12-01"},
    {"ID": 102, "NAZWISKO": "Nowak", "IMIE": "Jan", "MIASTO": "Kraków", "KIERUNEK": "Technik BHP",
     "SEMESTR": "2", "DATA": "2026-12-02"},
    {"ID": 103, "NAZWISKO": "Kowalska", "IMIE": "Ewa", "MIASTO": "Kraków", "KIERUNEK": "Technik usług",
     "SEMESTR": "1", "DATA": "2026-12-03"},
    {"ID": 201, "NAZWISKO": "Wiśniewski", "IMIE": "Piotr", "MIASTO": "Warszawa", "KIERUNEK": "Florysta",
     "SEMESTR": "1", "DATA": "2026-12-04"},
]
# What POBRANIE_WWW fetches: the site's records by kind, each with its day.
DOWNLOADS = {
    "zapisy": [
        {"ID": 501, "IMIE": "Anna", "NAZWISKO": "Kowalska", "MIASTO": "Kraków", "KIERUNEK": "Technik informatyk",
         "E_MAIL": "anna@example.org", "TELEFON1": "600100501", "DATA": "2026-12-01 10:15"},
        {"ID": 502, "IMIE": "Jan", "NAZWISKO": "Nowak", "MIASTO": "Warszawa", "KIERUNEK": "Technik BHP",
         "E_MAIL": "jan@example.org", "TELEFON1": "600100502", "DATA": "2026-12-02 11:00"},
        {"ID": 503, "IMIE": "Ewa", "NAZWISKO": "Zielińska", "MIASTO": "Kraków", "KIERUNEK": "Florysta",
         "E_MAIL": "ewa@example.org", "TELEFON1": "600100503", "DATA": "2026-12-03 09:30"},
        # A record with a field over its bound, beside one at its bound (in
        # characters, twice as many bytes).
        {"ID": 504, "IMIE": "Adam", "NAZWISKO": "X" * 100000, "MIASTO": "Kraków", "KIERUNEK": "Florysta",
         "E_MAIL": "adam@example.org", "TELEFON1": "600100504", "DATA": "2025-06-10 09:00"},
        {"ID": 505, "IMIE": "Ola", "NAZWISKO": "Kwiatkowska", "MIASTO": "Kraków", "KIERUNEK": "Ż" * 250,
         "E_MAIL": "ola@example.org", "TELEFON1": "600100505", "DATA": "2025-06-10 09:30"},
    ],
    "kontakty": [
        {"ID": 801, "NAZWISKO_IMIE": "Wiśniewski Piotr", "MIASTO": "Kraków", "KIERUNEK": "TI",
         "KIERUNEK_NAZWA": "Technik informatyk", "TELEFON": "600100801",
         "E_MAIL": "piotr@example.org", "TRESC": "Proszę o kontakt", "DATA": "2026-12-02 08:00"},
    ],
}

BULK = int(os.environ.get("SZK_SITE_BULK", "0") or 0)
if BULK > 0:
    import datetime
    first = datetime.date.fromisoformat(os.environ.get("SZK_SITE_BULK_FROM") or "2025-01-01")
    cities = ["Kraków", "Warszawa", "Łódź", "Radom", "Żory"]
    DOWNLOADS["zapisy"] = DOWNLOADS["zapisy"] + [
        {"ID": 100000 + i, "IMIE": "Anna", "NAZWISKO": "Zapisana%05d" % i, "MIASTO": cities[i % 5],
         "KIERUNEK": "Technik informatyk", "SEMESTR": "1", "E_MAIL": "z%d@example.org" % i,
         "TELEFON1": "600%06d" % i, "TELEFON2": "", "ZRODLO_POZYSKANIA": "Internet",
         "DATA": (first + datetime.timedelta(days=i // 1000)).isoformat() + " 10:%02d" % (i % 60)}
        for i in range(BULK)]

DETAILS = {
    e["ID"]: {"IMIE": e["IMIE"], "NAZWISKO": e["NAZWISKO"], "E_MAIL": e["IMIE"].lower() + "@example.org",
              "TELEFON1": "600100" + str(e["ID"]), "TELEFON2": "", "PESEL": "", "MIASTO": e["MIASTO"],
              "ULICA": "Długa 5"}
    for e in ENROLMENTS
}


# The SMS gateway's messages by their idempotency key: the id answered first.
SMS_KEYS = {}


def behaviour(name):
    """What the test asked of a path or an SMS number, {} when nothing."""
    try:
        with open(os.path.join(FOLDER, "zachowanie.json"), encoding="utf-8") as f:
            return json.load(f).get(name) or {}
    except (OSError, ValueError):
        return {}


def run(*args):
    subprocess.run(list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certificates():
    p = lambda name: os.path.join(FOLDER, name)
    for ca in ("ca", "ca-other"):
        run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
            "/CN=Test CA " + ca, "-keyout", p(ca + ".key"), "-out", p(ca + ".pem"))
    run("openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
        p("server.key"), "-out", p("server.csr"))
    with open(p("server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    run("openssl", "x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
        "-CAcreateserial", "-days", "2", "-extfile", p("server.ext"), "-out", p("server.pem"))


class Site(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def steered(self, name):
        """Waits or drops as the test asked; the behaviour, or None when dropped."""
        asked = behaviour(name)
        if asked.get("czekaj"):
            time.sleep(float(asked["czekaj"]))
        if asked.get("zerwij"):
            self.close_connection = True
            try:
                self.connection.shutdown(2)
            except OSError:
                pass
            return None
        return asked

    def answer(self, code, body, asked=None):
        asked = asked or {}
        code = int(asked.get("kod", code))
        if asked.get("dlugosc"):
            body = dict(body, wypelnienie="x" * int(asked["dlugosc"]))
        data = json.dumps(body, ensure_ascii=False).encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def sms(self, raw):
        form = {k: v[0] for k, v in urllib.parse.parse_qs(raw.decode("utf-8"), keep_blank_values=True).items()}
        key = self.headers.get("Idempotency-Key", "")
        line = {"path": self.path, "form": form}
        if key:
            line["klucz"] = key
            if key in SMS_KEYS:
                line["powtorka"] = True
        with open(os.path.join(FOLDER, "sms.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps(line, ensure_ascii=False) + "\n")
        if form.get("user") != "bramka" or form.get("password") != "sekret":
            code, text = 403, "Niepoprawny login lub hasło"
        elif form.get("to") == "500500500":
            code, text = 500, "Numer zablokowany\nszczegóły"
        else:
            # Taken before any wait or drop: the answer lost, the message sent.
            if key:
                SMS_KEYS.setdefault(key, "MSG%d" % (len(SMS_KEYS) + 1))
            code, text = 200, "OK " + SMS_KEYS.get(key, "MSG0")
        asked = self.steered("sms:" + form.get("to", ""))
        if asked is None:
            return
        code = int(asked.get("kod", code))
        text += "\n" + "x" * int(asked.get("dlugosc", 0))
        data = text.encode("utf-8")
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        # The candidates' files, for the access key only.
        with open(os.path.join(FOLDER, "requests.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps({"path": self.path, "get": True}, ensure_ascii=False) + "\n")
        if self.headers.get("Authorization") != "Bearer " + KEY:
            return self.answer(403, {"blad": "Niepoprawny klucz dostępu"})
        if self.path == "/pliki/swiadectwo.png":
            data = b"\x89PNG\r\n\x1a\n" + bytes(range(256))
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        return self.answer(404, {"blad": "Nie ma takiego pliku"})

    def do_POST(self):
        length = min(int(self.headers.get("Content-Length", "0")), 1 << 20)
        raw = self.rfile.read(length)
        if self.path == "/sms":
            return self.sms(raw)
        try:
            body = json.loads(raw.decode("utf-8"))
        except ValueError:
            body = None
        with open(os.path.join(FOLDER, "requests.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps({"path": self.path, "body": body,
                                "key": self.headers.get("Authorization", "")}, ensure_ascii=False) + "\n")
        # The e-register's service: its own user and password in the body.
        if self.path == "/dziennik/api/oceny_ilosc" and isinstance(body, dict):
            if body.get("uzytkownik") != "dziennik" or body.get("haslo") != "tajne-dzn":
                return self.answer(403, {"blad": "Niepoprawny użytkownik lub hasło"})
            return self.answer(200, {"ilosc_ocen": 0 if body.get("id_dziennik") == 16 else 7})
        asked = self.steered(self.path)
        if asked is None:
            return
        if self.headers.get("Authorization") != "Bearer " + KEY:
            return self.answer(403, {"blad": "Niepoprawny klucz dostępu"})
        if not isinstance(body, dict):
            return self.answer(400, {"blad": "Niepoprawne zapytanie"})
        if self.path == "/api/lista":
            if body.get("miasto") == "Wolne":
                time.sleep(5)
            if body.get("miasto") == "Głębokie":
                deep = {}
                for _ in range(40):
                    deep = {"a": deep}
                return self.answer(200, {"wiersze": [deep]})
            rows = [e for e in ENROLMENTS if e["MIASTO"] == body.get("miasto")
                    and (not body.get("data_start") or e["DATA"] >= body["data_start"])
                    and (not body.get("data_koniec") or e["DATA"] <= body["data_koniec"])]
            return self.answer(200, {"wiersze": rows})
        if self.path == "/api/pobranie":
            start, end = body.get("data_start") or "", body.get("data_koniec") or ""
            rows = [r for r in DOWNLOADS.get(body.get("rodzaj"), [])
                    if (not start or r["DATA"][:10] >= start) and (not end or r["DATA"][:10] <= end)]
            return self.answer(200, {"wiersze": rows}, asked)
        if self.path == "/api/dane":
            record = DETAILS.get(body.get("id"))
            if record is None:
                return self.answer(404, {"blad": "Nie znaleziono zapisu"})
            # A test may add fields to the record (rekord.json: an object).
            if os.path.exists(os.path.join(FOLDER, "rekord.json")):
                with open(os.path.join(FOLDER, "rekord.json"), encoding="utf-8") as f:
                    record = dict(record, **json.load(f))
            # A test may name the candidate's answers about the marketing forms.
            marketing = [{"ID_PARAMETR": 3, "NAZWA": "Ulotka"}]
            if os.path.exists(os.path.join(FOLDER, "formy_reklamy.json")):
                with open(os.path.join(FOLDER, "formy_reklamy.json"), encoding="utf-8") as f:
                    marketing = json.load(f)
            answer = {"rekord": record, "formy_reklamy": marketing}
            # Ewa Kowalska sent two files with her enrolment.
            if body.get("id") == 103:
                site = "https://127.0.0.1:%d/" % self.server.server_address[1]
                answer["pliki"] = [{"FILEID": 7, "FILEURL": site + "pliki/swiadectwo.png"},
                                   {"FILEID": 9, "FILEURL": site + "pliki/dyplom.pdf"}]
            return self.answer(200, answer)
        if self.path == "/api/status_zmien":
            if body.get("id") not in DETAILS:
                return self.answer(404, {"blad": "Nie znaleziono zapisu"})
            return self.answer(200, {"ok": True}, asked)
        return self.answer(404, {"blad": "Nieznane polecenie"})


def main():
    make_certificates()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(FOLDER, "server.pem"), os.path.join(FOLDER, "server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(FOLDER, "port.tmp"), "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(os.path.join(FOLDER, "port.tmp"), os.path.join(FOLDER, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
