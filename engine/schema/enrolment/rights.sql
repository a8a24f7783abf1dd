-- Rights of the pupil operations: with rights control on, each write needs
-- the right of the side-tree command that opens its window.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('TRANSAKCJA', 'PRZYJECIE_UCZNIA', 1372),
    ('TRANSAKCJA', 'ZM_KS_UCZNIOW', 1347),
    ('TRANSAKCJA', 'USUN_DANYCH_UCZNIOW', 1358),
    ('TRANSAKCJA', 'SCAL_DANE', 1479),
    ('MIESZKANIEC_ZMIEN_STATUS', '', 1864)
ON CONFLICT DO NOTHING;
