-- The predefined statuses (codes 1 to 3) of web enrolments and enquiries;
-- the office's own statuses get the codes above them. Ids follow the
-- highest one (the explicit ids of the settings leave the sequence behind).
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, NAZWA, ID_WLASNE, WARTOSC_TEKST, OPIS, OPCJE, WARTOSC_INT, STATUS)
SELECT (SELECT coalesce(max(ID_PARAMETR), 0) FROM PARAMETR) + g.N * 3 + s.KOD, g.GRUPA, 'EL_LISTY', s.KOD,
       s.NAZWA, '', 0, 0, 1
FROM (SELECT 'ZAPIS_STAT' AS GRUPA, 0 AS N UNION ALL SELECT 'KONTAKT_STAT', 1) g
CROSS JOIN (SELECT 1 AS KOD, 'Nowy' AS NAZWA UNION ALL SELECT 2, 'Przyjęty' UNION ALL SELECT 3, 'Rezygnacja') s
WHERE NOT EXISTS (SELECT 1 FROM PARAMETR p WHERE p.GRUPA = g.GRUPA AND p.ID_WLASNE = s.KOD);
