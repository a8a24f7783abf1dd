-- Rights of a resident's record: with rights control on, adding a resident
-- needs the right of "Nowy mieszkaniec" and changing one the right of the
-- resident's "Edycja".
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('MIESZKANIEC', 'NOWY', 112),
    ('MIESZKANIEC', 'EDYTUJ', 1843)
ON CONFLICT DO NOTHING;
