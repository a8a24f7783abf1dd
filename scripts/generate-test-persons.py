#!/usr/bin/env python3
"""Fills a database (created by the engine) with generated persons for tests
and benchmarks: learners of every kind with valid PESEL numbers, spread over
generated groups, wards, guardians, residents, teachers and firms.

    generate-test-persons.py DATABASE COUNT [--seed N]

The same seed gives the same persons. Existing rows are kept; new ids follow
the highest ones present.
"""
import argparse
import datetime
import random
import sqlite3
import sys

MALE_FIRST = ["Jan", "Piotr", "Krzysztof", "Andrzej", "Tomasz", "Paweł", "Michał", "Marcin", "Łukasz",
              "Grzegorz", "Jakub", "Mateusz", "Adam", "Kamil", "Wojciech", "Szymon", "Bartłomiej", "Jędrzej"]
FEMALE_FIRST = ["Anna", "Maria", "Katarzyna", "Małgorzata", "Agnieszka", "Barbara", "Ewa", "Magdalena",
                "Elżbieta", "Joanna", "Aleksandra", "Zofia", "Natalia", "Julia", "Łucja", "Żaneta", "Urszula"]
# Surnames with their feminine form.
SURNAMES = [("Nowak", "Nowak"), ("Kowalski", "Kowalska"), ("Wiśniewski", "Wiśniewska"),
            ("Wójcik", "Wójcik"), ("Kowalczyk", "Kowalczyk"), ("Kamiński", "Kamińska"),
            ("Lewandowski", "Lewandowska"), ("Zieliński", "Zielińska"), ("Szymański", "Szymańska"),
            ("Woźniak", "Woźniak"), ("Dąbrowski", "Dąbrowska"), ("Kozłowski", "Kozłowska"),
            ("Jankowski", "Jankowska"), ("Mazur", "Mazur"), ("Kwiatkowski", "Kwiatkowska"),
            ("Krawczyk", "Krawczyk"), ("Piotrowski", "Piotrowska"), ("Grabowski", "Grabowska"),
            ("Nowakowski", "Nowakowska"), ("Pawłowski", "Pawłowska"), ("Michalski", "Michalska"),
            ("Nowicki", "Nowicka"), ("Adamczyk", "Adamczyk"), ("Dudek", "Dudek"), ("Zając", "Zając"),
            ("Wieczorek", "Wieczorek"), ("Jabłoński", "Jabłońska"), ("Król", "Król"), ("Majewski", "Majewska"),
            ("Olszewski", "Olszewska"), ("Jaworski", "Jaworska"), ("Wróbel", "Wróbel"), ("Malinowski", "Malinowska"),
            ("Pawlak", "Pawlak"), ("Witkowski", "Witkowska"), ("Walczak", "Walczak"), ("Stępień", "Stępień"),
            ("Górski", "Górska"), ("Rutkowski", "Rutkowska"), ("Michalak", "Michalak"), ("Sikora", "Sikora"),
            ("Ostrowski", "Ostrowska"), ("Baran", "Baran"), ("Duda", "Duda"), ("Szewczyk", "Szewczyk"),
            ("Tomaszewski", "Tomaszewska"), ("Pietrzak", "Pietrzak"), ("Marciniak", "Marciniak"),
            ("Wróblewski", "Wróblewska"), ("Zalewski", "Zalewska"), ("Jakubowski", "Jakubowska"),
            ("Jasiński", "Jasińska"), ("Zawadzki", "Zawadzka"), ("Sadowski", "Sadowska"), ("Bąk", "Bąk"),
            ("Chmielewski", "Chmielewska"), ("Włodarczyk", "Włodarczyk"), ("Borkowski", "Borkowska"),
            ("Czarnecki", "Czarnecka"), ("Sawicki", "Sawicka"), ("Sokołowski", "Sokołowska"),
            ("Urbański", "Urbańska"), ("Kubiak", "Kubiak"), ("Maciejewski", "Maciejewska"),
            ("Szczepański", "Szczepańska"), ("Kucharski", "Kucharska"), ("Wilk", "Wilk"),
            ("Kalinowski", "Kalinowska"), ("Lis", "Lis"), ("Mazurek", "Mazurek"), ("Wysocki", "Wysocka"),
            ("Adamski", "Adamska"), ("Kaźmierczak", "Kaźmierczak"), ("Wasilewski", "Wasilewska"),
            ("Sobczak", "Sobczak"), ("Czerwiński", "Czerwińska"), ("Andrzejewski", "Andrzejewska"),
            ("Cieślak", "Cieślak"), ("Głowacki", "Głowacka"), ("Zakrzewski", "Zakrzewska"),
            ("Kołodziej", "Kołodziej"), ("Sikorski", "Sikorska"), ("Krajewski", "Krajewska"),
            ("Gajewski", "Gajewska"), ("Szymczak", "Szymczak"), ("Szulc", "Szulc"), ("Baranowski", "Baranowska"),
            ("Laskowski", "Laskowska"), ("Brzeziński", "Brzezińska"), ("Makowski", "Makowska"),
            ("Ziółkowski", "Ziółkowska"), ("Przybylski", "Przybylska"), ("Żak", "Żak"), ("Łuczak", "Łuczak"),
            ("Ślusarczyk", "Ślusarczyk"), ("Źrebiec", "Źrebiec")]
CITIES = [("Kraków", "30-001"), ("Warszawa", "00-001"), ("Łódź", "90-001"), ("Wrocław", "50-001"),
          ("Poznań", "60-001"), ("Gdańsk", "80-001"), ("Szczecin", "70-001"), ("Bydgoszcz", "85-001"),
          ("Lublin", "20-001"), ("Białystok", "15-001"), ("Katowice", "40-001"), ("Tarnów", "33-100"),
          ("Nowy Sącz", "33-300"), ("Bochnia", "32-700"), ("Wieliczka", "32-020"), ("Zielona Góra", "65-001")]
STREETS = ["Długa", "Krótka", "Polna", "Leśna", "Słoneczna", "Ogrodowa", "Lipowa", "Łąkowa", "Kościuszki",
           "Mickiewicza", "Sienkiewicza", "Żeromskiego", "Źródlana", "Szkolna", "Kwiatowa", "Świętokrzyska"]
DIRECTIONS = ["Technikum", "Liceum", "Szkoła policealna", "Kurs kwalifikacyjny", "Szkoła branżowa"]
# Learner kinds and how often each appears.
LEARNER_KINDS = [3] * 6 + [6] * 3 + [9, 12, 13, 14]
# Statuses and how often each appears; most learners are active.
STATUSES = [1] * 14 + [4, 5, 6, 7, 8, 10, 11, 13]
PESEL_WEIGHTS = [1, 3, 7, 9, 1, 3, 7, 9, 1, 3]


def pesel(birth, female, rnd):
    """A PESEL with a valid check digit for the birth date and sex."""
    month = birth.month + (20 if birth.year >= 2000 else 0)
    serial = rnd.randrange(0, 1000)
    sex = rnd.randrange(0, 10, 2) if female else rnd.randrange(1, 10, 2)
    digits = "%02d%02d%02d%03d%d" % (birth.year % 100, month, birth.day, serial, sex)
    check = (10 - sum(int(d) * w for d, w in zip(digits, PESEL_WEIGHTS)) % 10) % 10
    return digits + str(check)


def pesel_valid(number):
    if len(number) != 11 or not number.isdigit():
        return False
    check = (10 - sum(int(d) * w for d, w in zip(number, PESEL_WEIGHTS)) % 10) % 10
    return check == int(number[10])


def next_id(db, table, key):
    return (db.execute("SELECT coalesce(max(%s), 0) FROM %s" % (key, table)).fetchone()[0]) + 1


def add_groups(db, rnd):
    """Directions under the school's top with three groups each; the group ids."""
    top = 1
    kid = max(next_id(db, "KATEGORIA", "ID_KATEGORIA"), 100)
    groups = []
    for direction in DIRECTIONS:
        did = kid
        kid += 1
        db.execute("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA, PELNA_NAZWA) "
                   "VALUES (?, ?, 1, 2, 'GRUPA', ?, ?)", (did, top, direction, direction))
        for year in range(1, 4):
            name = "%d%s" % (year, direction[0])
            db.execute("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA, "
                       "PELNA_NAZWA) VALUES (?, ?, 1, 3, 'GRUPA', ?, ?)",
                       (kid, did, name, "%s %s" % (direction, name)))
            groups.append(kid)
            kid += 1
    rooms = []
    for room in range(1, 6):
        db.execute("INSERT INTO KATEGORIA (ID_KATEGORIA, WYZEJ, GALAZ, POZIOM, PRZESTRZEN, NAZWA) "
                   "VALUES (?, 3, 3, 2, 'ZAKWATER', ?)", (kid, "Pokój %d" % room))
        rooms.append(kid)
        kid += 1
    return groups, rooms


def sex_ids(db):
    """The ids of the sex dictionary's women and men, as the person window stores them."""
    ids = dict(db.execute("SELECT ID_WLASNE, ID_PARAMETR FROM PARAMETR WHERE GRUPA = 'PLEC'"))
    if 1 not in ids or 2 not in ids:
        sys.exit("the database has no sex dictionary: create it with the engine first")
    return ids[1], ids[2]


def person(rnd, sexes, adult=False):
    female = rnd.random() < 0.5
    surname = rnd.choice(SURNAMES)[1 if female else 0]
    first = rnd.choice(FEMALE_FIRST if female else MALE_FIRST)
    today = datetime.date(2026, 9, 1)
    age = rnd.randint(25, 65) if adult else rnd.randint(6, 30)
    birth = today - datetime.timedelta(days=age * 365 + rnd.randint(0, 364))
    city, code = rnd.choice(CITIES)
    return {
        "NAZWISKO": surname, "IMIE": first, "PESEL": pesel(birth, female, rnd),
        "DATA_URODZENIA": birth.isoformat(), "PLEC": sexes[0] if female else sexes[1],
        "A_KOD": code, "A_MIEJSCOWOSC": city, "A_ULICA": rnd.choice(STREETS),
        "A_NR_DOMU": str(rnd.randint(1, 120)),
        "EMAIL": "%s.%d@example.pl" % (first.lower(), rnd.randint(1, 99999)),
        "TELEFON": "%d%08d" % (rnd.randint(5, 8), rnd.randint(0, 99999999)),
        "NAZWISKO_PANIENSKIE": rnd.choice(SURNAMES)[1] if female and adult and rnd.random() < 0.3 else "",
    }


def insert_person(db, oid, p):
    cols = ["ID_OSOBA"] + list(p)
    db.execute("INSERT INTO OSOBA (%s) VALUES (%s)" % (", ".join(cols), ", ".join("?" * len(cols))),
               [oid] + list(p.values()))


def generate(db, count, seed):
    rnd = random.Random(seed)
    groups, rooms = add_groups(db, rnd)
    sexes = sex_ids(db)
    oid = next_id(db, "OSOBA", "ID_OSOBA")
    kid = next_id(db, "KLIENT", "ID_KLIENT")
    periods = [r[0] for r in db.execute("SELECT ID_OKRES FROM NABOR")] if db.execute(
        "SELECT count(*) FROM sqlite_master WHERE name = 'NABOR'").fetchone()[0] else []
    for n in range(count):
        roll = rnd.random()
        adult = roll >= 0.85
        p = person(rnd, sexes, adult)
        insert_person(db, oid, p)
        status = rnd.choice(STATUSES)
        group, kind, teacher = 0, 0, False
        if roll < 0.75:
            kind, group = rnd.choice(LEARNER_KINDS), rnd.choice(groups)
        elif roll < 0.80:
            kind = 10
        elif roll < 0.85:
            kind, group = 16, rnd.choice(rooms)
        elif roll < 0.95:
            kind, status = 11, 1
        else:
            teacher, status = True, 1
        admitted = "%d-09-01" % rnd.randint(2018, 2026) if kind not in (0, 11) else ""
        db.execute("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, STATUS, ID_KATEGORIA, ID_OKRES, INDEKS1, "
                   "INDEKS3, DATA1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   (kid, oid, kind, status, group, rnd.choice(periods) if periods and kind == 3 else 0,
                    "A/%d" % kid if kind in (3, 6, 9, 12, 13, 14) else "",
                    str(kid) if kind in (3, 14) else "", admitted))
        if teacher:
            db.execute("INSERT INTO NAUCZYCIEL (ID_KLIENT) VALUES (?)", (kid,))
            for g in rnd.sample(groups, 2):
                db.execute("INSERT INTO KLIENT_GRUPA (ID_KLIENT, ID_KATEGORIA) VALUES (?, ?)", (kid, g))
        oid += 1
        kid += 1
    # Company data id 1 is the school's own record.
    fid = max(2, next_id(db, "DANE_FIRMA", "ID_DANE_FIRMA"))
    for n in range(max(1, count // 50)):
        surname = rnd.choice(SURNAMES)[0]
        city, code = rnd.choice(CITIES)
        nip = "%09d" % rnd.randint(100000000, 999999999)
        weights = [6, 5, 7, 2, 3, 4, 5, 6, 7]
        check = sum(int(d) * w for d, w in zip(nip, weights)) % 11
        nip += str(check % 10)
        db.execute("INSERT INTO DANE_FIRMA (ID_DANE_FIRMA, TYP, SKROT, NAZWA1, NIP, A_KOD, A_MIEJSCOWOSC, "
                   "A_ULICA) VALUES (?, 2, ?, ?, ?, ?, ?, ?)",
                   (fid, surname.upper()[:8], "Przedsiębiorstwo %s sp. z o.o." % surname, nip, code, city,
                    rnd.choice(STREETS)))
        db.execute("INSERT INTO KLIENT (ID_KLIENT, ID_DANE, TYP, PODTYP, STATUS) VALUES (?, ?, 2, ?, 1)",
                   (kid, fid, rnd.choice([1, 2])))
        fid += 1
        kid += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("database")
    parser.add_argument("count", type=int)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.count < 0:
        parser.error("count must not be negative")
    db = sqlite3.connect(args.database, timeout=30)
    try:
        if not db.execute("SELECT count(*) FROM sqlite_master WHERE name = 'OSOBA'").fetchone()[0]:
            print("the database has no person tables", file=sys.stderr)
            return 1
        with db:
            generate(db, args.count, args.seed)
    finally:
        db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
