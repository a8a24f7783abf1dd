-- What the transfer-file export last sent of each learner: a digest of the
-- exported fields, when the learner first went out (DODANO) and when its
-- fields were last found changed (ZMIENIONO), both "YYYY-MM-DD HH:MM:SS".
-- An export by time takes the learners added or changed since its start.
-- Reached only through EKSPORT_ZRQ.
CREATE TABLE IF NOT EXISTS SZK_EKSPORT_ZRQ (
    ID_KLIENT INTEGER PRIMARY KEY AUTOINCREMENT,
    SKROT TEXT NOT NULL,
    DODANO TEXT NOT NULL,
    ZMIENIONO TEXT NOT NULL
);

-- The export needs the right of its side-tree item.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('EKSPORT_ZRQ', '', 1723)
ON CONFLICT DO NOTHING;
