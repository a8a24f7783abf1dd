-- Global settings. The school year is the year the current school year
-- starts in (September on); the booking date starts as the creation day.
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, OPIS, WARTOSC_TEKST, WARTOSC_INT) VALUES
    (1, 'GLOBAL', 1, 'Rok_szkolny', 'Bieżący rok szkolny',
     CAST(CAST(to_char(localtimestamp, 'YYYY') AS BIGINT)
          - CASE WHEN CAST(to_char(localtimestamp, 'MM') AS BIGINT) < 9 THEN 1 ELSE 0 END AS TEXT), 0),
    (2, 'GLOBAL', 2, 'Data_ksiegowania', 'Data księgowania', to_char(localtimestamp, 'YYYY-MM-DD'), 0),
    (3, 'GLOBAL', 3, 'Rozliczenia_semestr', 'Rozliczenia semestralne', '', 0),
    (4, 'KS_UCZN', 1, 'EL_LISTY', 'Księga uczniów', 'KU', 0)
ON CONFLICT DO NOTHING;
