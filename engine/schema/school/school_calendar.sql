-- School calendars of the group tree: the start of the autumn semester, the
-- start of the spring semester and the end of the school year of one
-- element (days "YYYY-MM-DD"). An element without one works with the
-- calendar of the nearest element above it that has one. Reached only
-- through the KALENDARZ_SZK commands; goes with its element.
CREATE TABLE IF NOT EXISTS SZK_KALENDARZ (
    ID_KALENDARZ_SZK INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_KATEGORIA INTEGER NOT NULL UNIQUE REFERENCES KATEGORIA (ID_KATEGORIA) ON DELETE CASCADE,
    SEM_JESIENNY TEXT NOT NULL,
    SEM_WIOSENNY TEXT NOT NULL,
    KONIEC_ROKU TEXT NOT NULL,
    CHECK (SEM_JESIENNY < SEM_WIOSENNY AND SEM_WIOSENNY < KONIEC_ROKU)
);

-- Changes of a calendar need the right of the calendar page.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('KALENDARZ_SZK', 'DODAJ', 1476),
    ('KALENDARZ_SZK', 'EDYTUJ', 1476),
    ('KALENDARZ_SZK', 'USUN', 1476)
ON CONFLICT DO NOTHING;
