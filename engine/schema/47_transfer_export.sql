-- What the transfer-file export last sent of each learner: a digest of the
-- exported fields, when the learner first went out (DODANO) and when its
-- fields were last found changed (ZMIENIONO), both "YYYY-MM-DD HH:MM:SS".
-- An export by time takes the learners added or changed since its start.
-- Reached only through EKSPORT_ZRQ.
CREATE TABLE IF NOT EXISTS SZK_EKSPORT_ZRQ (
    ID_KLIENT INTEGER PRIMARY KEY,
    SKROT TEXT NOT NULL,
    DODANO TEXT NOT NULL,
    ZMIENIONO TEXT NOT NULL
);
