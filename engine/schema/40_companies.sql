-- Companies: the versions of a company record are found by the id of the
-- current record, contractors by their NIP.
CREATE INDEX IF NOT EXISTS DANE_FIRMA_HIST ON DANE_FIRMA (ID_DANE_HIST, STATUS);
CREATE INDEX IF NOT EXISTS DANE_FIRMA_NIP ON DANE_FIRMA (NIP);

-- Writes of company records need the right of the window that keeps them:
-- the school's data and its governing bodies, the governing bodies of
-- accommodation places, school units and their historical records,
-- accommodation places and contractors.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('DANE_FIRMA_SZKOLY', 'ZAPIS', 17),
    ('DANE_FIRMA_ORGANU_ZAKW', 'ZAPIS', 1871),
    ('JEDNOSTKA', 'NOWY', 15001),
    ('JEDNOSTKA', 'EDYTUJ', 15002),
    ('JEDNOSTKA_HIST', 'ZAPIS', 15025),
    ('MIEJSCE_ZAKW', 'NOWY', 15601),
    ('MIEJSCE_ZAKW', 'EDYTUJ', 15602),
    ('KONTRAHENT', 'ZAPIS', 85)
ON CONFLICT DO NOTHING;
