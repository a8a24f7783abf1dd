-- Options, parameters and dictionaries.

-- Options: ZAKRES 'S' system options (ID_OPERATOR 0), 'O' an operator's own
-- options; an operator's option falls back to the default of OPCJA_DOMYSLNA.
CREATE TABLE IF NOT EXISTS OPCJA (
    ZAKRES TEXT NOT NULL,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    NAZWA TEXT NOT NULL,
    WARTOSC TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (ZAKRES, ID_OPERATOR, NAZWA)
);

CREATE TABLE IF NOT EXISTS OPCJA_DOMYSLNA (
    ZAKRES TEXT NOT NULL,
    NAZWA TEXT NOT NULL,
    WARTOSC TEXT NOT NULL DEFAULT '',
    OPIS TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (ZAKRES, NAZWA)
);

INSERT INTO OPCJA_DOMYSLNA (ZAKRES, NAZWA, WARTOSC, OPIS) VALUES
    ('O', 'FormatDat', '1', 'Format daty: 1 dd-mm-yyyy, 2 yyyy-mm-dd'),
    ('O', 'Rok_szkolny', '0', 'Rok szkolny operatora (0: rok szkolny systemu)'),
    ('O', 'KlawiszWyszukiwanieOsob', '0', 'Klawisz zatwierdzenia w oknach wyszukiwania (0: F10)'),
    ('O', 'StatusDlaWyszukiwaniaOsob', '1', 'Status osób w oknach wyszukiwania'),
    ('S', 'FormatDat', '1', 'Format daty: 1 dd-mm-yyyy, 2 yyyy-mm-dd'),
    ('S', 'BezpKontrolaPraw', '0', 'Kontrola praw dostępu'),
    ('S', 'BezpCzasBezczynnosci', '15', 'Blokada po bezczynności (minuty, 0: bez blokady)'),
    ('S', 'BezpCzasPonownePolaczenie', '60', 'Czas oczekiwania na ponowne połączenie (sekundy)'),
    ('S', 'BezpDlugoscSesji', '0', 'Maksymalna długość sesji (minuty, 0: bez ograniczenia)'),
    ('S', 'BezpWaznoscHasla', '0', 'Ważność hasła (dni, 0: bez ograniczenia)'),
    ('S', 'TworzHistorieLogowan', '1', 'Zapisywanie historii logowań operatorów'),
    ('S', 'TylkoKsUczniowAuto', '0', 'Tylko automatyczna księga uczniów'),
    ('S', 'PokazZalegloscDaneOsoby', '0', 'Ostrzeżenie o zaległości w danych osoby'),
    ('S', 'PokazZalegloscZaswWKU', '0', 'Ostrzeżenie o zaległości przy zaświadczeniu do WKU'),
    ('S', 'PokazZalegloscZaswZwykle', '0', 'Ostrzeżenie o zaległości przy zaświadczeniu'),
    ('S', 'NowyUczenUproszczone', '0', 'Uproszczone dodawanie ucznia'),
    ('S', 'WysylkaMailiUczniaBezRodzicow', '0', 'Wiadomości do ucznia bez rodziców'),
    ('S', 'WiecejOrgProwadzacych', '0', 'Więcej organów prowadzących'),
    ('S', 'NieDrukujKW', '0', 'Bez wydruku KW'),
    ('S', 'NieDrukujKP', '0', 'Bez wydruku KP'),
    ('S', 'SzybkaWiadomoscCzas', '0', 'Czas wyświetlania szybkiej wiadomości (sekundy, 0: 60 sekund)'),
    ('S', 'DzienBlokadyFrekwencjiMies', '0', 'Dzień blokady frekwencji miesięcznej')
ON CONFLICT DO NOTHING;

-- Parameters: dictionaries (one group each) and global settings.
CREATE TABLE IF NOT EXISTS PARAMETR (
    ID_PARAMETR INTEGER PRIMARY KEY AUTOINCREMENT,
    GRUPA TEXT NOT NULL,
    ID_WLASNE INTEGER NOT NULL DEFAULT 0,
    NAZWA TEXT NOT NULL DEFAULT '',
    OPIS TEXT NOT NULL DEFAULT '',
    WARTOSC_TEKST TEXT NOT NULL DEFAULT '',
    WARTOSC_INT INTEGER NOT NULL DEFAULT 0,
    OPCJE INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PARAMETR_GRUPA ON PARAMETR (GRUPA, ID_WLASNE);
CREATE INDEX IF NOT EXISTS PARAMETR_NAZWA ON PARAMETR (GRUPA, NAZWA);
-- The PESEL numbers of the black list, looked up on every write of a person.
CREATE INDEX IF NOT EXISTS PARAMETR_CZARNA_LST ON PARAMETR (NAZWA, STATUS) WHERE GRUPA = 'CZARNA_LST';

-- Parameter lists owned by a client, operator or unit (TYP 2 an operator's
-- register books, 6 additional data, 8 the trades of a branch).
CREATE TABLE IF NOT EXISTS PARAM_LISTA (
    ID_PARAM_LISTA INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_KLIENT INTEGER NOT NULL DEFAULT 0,
    TYP INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    OPIS TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PARAM_LISTA_KLIENT ON PARAM_LISTA (ID_KLIENT, TYP);

CREATE TABLE IF NOT EXISTS PARAM_LISTA_POZ (
    ID_PARAM_LISTA_POZ INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_PARAM_LISTA INTEGER NOT NULL REFERENCES PARAM_LISTA (ID_PARAM_LISTA) ON DELETE CASCADE,
    ID_PARAMETR INTEGER NOT NULL,
    PAR_WARTOSC_TEKST TEXT NOT NULL DEFAULT '',
    PAR_WARTOSC_INT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PARAM_LISTA_POZ_LISTA ON PARAM_LISTA_POZ (ID_PARAM_LISTA);

-- Global settings. The school year is the year the current school year
-- starts in (September on); the booking date starts as the creation day.
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, OPIS, WARTOSC_TEKST, WARTOSC_INT) VALUES
    (1, 'GLOBAL', 1, 'Rok_szkolny', 'Bieżący rok szkolny',
     CAST(CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)
          - (CAST(strftime('%m', 'now', 'localtime') AS INTEGER) < 9) AS TEXT), 0),
    (2, 'GLOBAL', 2, 'Data_ksiegowania', 'Data księgowania', date('now', 'localtime'), 0),
    (3, 'GLOBAL', 3, 'Rozliczenia_semestr', 'Rozliczenia semestralne', '', 0),
    (4, 'KS_UCZN', 1, 'EL_LISTY', 'Księga uczniów', 'KU', 0)
ON CONFLICT DO NOTHING;

-- Dictionaries: (id, group, own number, text); ids from 100 on.
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST) VALUES
    (100, 'INNY_DOK', 1, 'EL_LISTY', 'Paszport'),
    (101, 'INNY_DOK', 2, 'EL_LISTY', 'Karta stałego pobytu'),
    (102, 'INNY_DOK', 3, 'EL_LISTY', 'Karta czasowego pobytu'),
    (103, 'INNY_DOK', 4, 'EL_LISTY', 'Legitymacja szkolna'),
    (104, 'INNY_DOK', 5, 'EL_LISTY', 'Prawo jazdy'),
    (105, 'STAN_CYWILNY', 1, 'EL_LISTY', 'Kawaler'),
    (106, 'STAN_CYWILNY', 2, 'EL_LISTY', 'Panna'),
    (107, 'STAN_CYWILNY', 3, 'EL_LISTY', 'Żonaty'),
    (108, 'STAN_CYWILNY', 4, 'EL_LISTY', 'Zamężna'),
    (109, 'STAN_CYWILNY', 5, 'EL_LISTY', 'Rozwiedziony'),
    (110, 'STAN_CYWILNY', 6, 'EL_LISTY', 'Rozwiedziona'),
    (111, 'STAN_CYWILNY', 7, 'EL_LISTY', 'Wdowiec'),
    (112, 'STAN_CYWILNY', 8, 'EL_LISTY', 'Wdowa'),
    (113, 'PLEC', 1, 'EL_LISTY', 'Kobieta'),
    (114, 'PLEC', 2, 'EL_LISTY', 'Mężczyzna'),
    (115, 'OBYWATELSTWO', 1, 'EL_LISTY', 'polskie'),
    (116, 'OBYWATELSTWO', 2, 'EL_LISTY', 'ukraińskie'),
    (117, 'OBYWATELSTWO', 3, 'EL_LISTY', 'białoruskie'),
    (118, 'OBYWATELSTWO', 4, 'EL_LISTY', 'niemieckie'),
    (119, 'OBYWATELSTWO', 5, 'EL_LISTY', 'litewskie'),
    (120, 'OBYWATELSTWO', 6, 'EL_LISTY', 'inne'),
    (121, 'WOJEWODZTWO', 1, 'EL_LISTY', 'dolnośląskie'),
    (122, 'WOJEWODZTWO', 2, 'EL_LISTY', 'kujawsko-pomorskie'),
    (123, 'WOJEWODZTWO', 3, 'EL_LISTY', 'lubelskie'),
    (124, 'WOJEWODZTWO', 4, 'EL_LISTY', 'lubuskie'),
    (125, 'WOJEWODZTWO', 5, 'EL_LISTY', 'łódzkie'),
    (126, 'WOJEWODZTWO', 6, 'EL_LISTY', 'małopolskie'),
    (127, 'WOJEWODZTWO', 7, 'EL_LISTY', 'mazowieckie'),
    (128, 'WOJEWODZTWO', 8, 'EL_LISTY', 'opolskie'),
    (129, 'WOJEWODZTWO', 9, 'EL_LISTY', 'podkarpackie'),
    (130, 'WOJEWODZTWO', 10, 'EL_LISTY', 'podlaskie'),
    (131, 'WOJEWODZTWO', 11, 'EL_LISTY', 'pomorskie'),
    (132, 'WOJEWODZTWO', 12, 'EL_LISTY', 'śląskie'),
    (133, 'WOJEWODZTWO', 13, 'EL_LISTY', 'świętokrzyskie'),
    (134, 'WOJEWODZTWO', 14, 'EL_LISTY', 'warmińsko-mazurskie'),
    (135, 'WOJEWODZTWO', 15, 'EL_LISTY', 'wielkopolskie'),
    (136, 'WOJEWODZTWO', 16, 'EL_LISTY', 'zachodniopomorskie'),
    (137, 'ZAMIESZKANIE', 1, 'EL_LISTY', 'Miasto'),
    (138, 'ZAMIESZKANIE', 2, 'EL_LISTY', 'Wieś'),
    (139, 'SZKOLA_TYP', 1, 'EL_LISTY', 'Szkoła podstawowa'),
    (140, 'SZKOLA_TYP', 2, 'EL_LISTY', 'Gimnazjum'),
    (141, 'SZKOLA_TYP', 3, 'EL_LISTY', 'Liceum ogólnokształcące'),
    (142, 'SZKOLA_TYP', 4, 'EL_LISTY', 'Technikum'),
    (143, 'SZKOLA_TYP', 5, 'EL_LISTY', 'Szkoła branżowa I stopnia'),
    (144, 'SZKOLA_TYP', 6, 'EL_LISTY', 'Szkoła policealna'),
    (145, 'SZKOLA_TYP', 7, 'EL_LISTY', 'Liceum dla dorosłych'),
    (146, 'J_OBCY_ZNA', 1, 'EL_LISTY', 'angielski'),
    (147, 'J_OBCY_ZNA', 2, 'EL_LISTY', 'niemiecki'),
    (148, 'J_OBCY_ZNA', 3, 'EL_LISTY', 'rosyjski'),
    (149, 'J_OBCY_ZNA', 4, 'EL_LISTY', 'francuski'),
    (150, 'J_OBCY_ZNA', 5, 'EL_LISTY', 'hiszpański'),
    (151, 'J_OBCY_ZNA', 6, 'EL_LISTY', 'włoski'),
    (152, 'S_WOJSKOWA', 1, 'EL_LISTY', 'Nie dotyczy'),
    (153, 'S_WOJSKOWA', 2, 'EL_LISTY', 'Uregulowany'),
    (154, 'S_WOJSKOWA', 3, 'EL_LISTY', 'Nieuregulowany'),
    (155, 'J_OBCY_MAT', 1, 'EL_LISTY', 'język angielski'),
    (156, 'J_OBCY_MAT', 2, 'EL_LISTY', 'język niemiecki'),
    (157, 'J_OBCY_MAT', 3, 'EL_LISTY', 'język rosyjski'),
    (158, 'J_OBCY_MAT', 4, 'EL_LISTY', 'język francuski'),
    (159, 'J_OBCY_MAT', 5, 'EL_LISTY', 'język hiszpański'),
    (160, 'J_OBCY_MAT', 6, 'EL_LISTY', 'język włoski'),
    (161, 'J_MAT_POZ', 1, 'EL_LISTY', 'poziom podstawowy'),
    (162, 'J_MAT_POZ', 2, 'EL_LISTY', 'poziom rozszerzony'),
    (163, 'J_MAT_POZ', 3, 'EL_LISTY', 'poziom dwujęzyczny'),
    (164, 'MAT_PRZEDM', 1, 'EL_LISTY', 'język polski'),
    (165, 'MAT_PRZEDM', 2, 'EL_LISTY', 'matematyka'),
    (166, 'MAT_PRZEDM', 3, 'EL_LISTY', 'język obcy nowożytny'),
    (167, 'MAT_PRZEDD', 1, 'EL_LISTY', 'biologia'),
    (168, 'MAT_PRZEDD', 2, 'EL_LISTY', 'chemia'),
    (169, 'MAT_PRZEDD', 3, 'EL_LISTY', 'fizyka'),
    (170, 'MAT_PRZEDD', 4, 'EL_LISTY', 'geografia'),
    (171, 'MAT_PRZEDD', 5, 'EL_LISTY', 'historia'),
    (172, 'MAT_PRZEDD', 6, 'EL_LISTY', 'informatyka'),
    (173, 'MAT_PRZEDD', 7, 'EL_LISTY', 'wiedza o społeczeństwie'),
    (174, 'MAT_PRZEDD', 8, 'EL_LISTY', 'filozofia'),
    (175, 'MAT_PRZEDD', 9, 'EL_LISTY', 'historia sztuki'),
    (176, 'MAT_POZIOM', 1, 'EL_LISTY', 'podstawowy'),
    (177, 'MAT_POZIOM', 2, 'EL_LISTY', 'rozszerzony'),
    (178, 'FIRMA_TYP', 1, 'EL_LISTY', 'Jednoosobowa działalność gospodarcza'),
    (179, 'FIRMA_TYP', 2, 'EL_LISTY', 'Spółka cywilna'),
    (180, 'FIRMA_TYP', 3, 'EL_LISTY', 'Spółka z ograniczoną odpowiedzialnością'),
    (181, 'FIRMA_TYP', 4, 'EL_LISTY', 'Spółka akcyjna'),
    (182, 'FIRMA_TYP', 5, 'EL_LISTY', 'Stowarzyszenie'),
    (183, 'FIRMA_TYP', 6, 'EL_LISTY', 'Jednostka budżetowa'),
    (184, 'UKON_SZK', 1, 'EL_LISTY', 'Szkoła podstawowa'),
    (185, 'UKON_SZK', 2, 'EL_LISTY', 'Gimnazjum'),
    (186, 'UKON_SZK', 3, 'EL_LISTY', 'Zasadnicza szkoła zawodowa'),
    (187, 'UKON_SZK', 4, 'EL_LISTY', 'Szkoła branżowa I stopnia'),
    (188, 'UKON_SZK', 5, 'EL_LISTY', 'Liceum ogólnokształcące'),
    (189, 'UKON_SZK', 6, 'EL_LISTY', 'Technikum'),
    (190, 'UKON_SZK', 7, 'EL_LISTY', 'Szkoła policealna'),
    (191, 'UKON_SZK', 8, 'EL_LISTY', 'Studia wyższe'),
    (192, 'OHP_EGZ', 1, 'EL_LISTY', 'Egzamin czeladniczy'),
    (193, 'OHP_EGZ', 2, 'EL_LISTY', 'Egzamin zawodowy'),
    (194, 'OHP_OPIN', 1, 'EL_LISTY', 'Opinia pozytywna'),
    (195, 'OHP_OPIN', 2, 'EL_LISTY', 'Opinia negatywna'),
    (196, 'OHP_KONF', 1, 'EL_LISTY', 'Konferencja klasyfikacyjna'),
    (197, 'OHP_KONF', 2, 'EL_LISTY', 'Konferencja promocyjna'),
    (198, 'OHP_KSZT', 1, 'EL_LISTY', 'Nauka zawodu'),
    (199, 'OHP_KSZT', 2, 'EL_LISTY', 'Przyuczenie do wykonywania określonej pracy'),
    (200, 'OHP_ZAW', 1, 'EL_LISTY', 'Fryzjer'),
    (201, 'OHP_ZAW', 2, 'EL_LISTY', 'Kucharz'),
    (202, 'OHP_ZAW', 3, 'EL_LISTY', 'Mechanik pojazdów samochodowych'),
    (203, 'OHP_ZAW', 4, 'EL_LISTY', 'Sprzedawca'),
    (204, 'OHP_ZAW', 5, 'EL_LISTY', 'Stolarz'),
    (205, 'ZAWOD', 1, 'EL_LISTY', 'Technik administracji'),
    (206, 'ZAWOD', 2, 'EL_LISTY', 'Technik bezpieczeństwa i higieny pracy'),
    (207, 'ZAWOD', 3, 'EL_LISTY', 'Technik ekonomista'),
    (208, 'ZAWOD', 4, 'EL_LISTY', 'Technik informatyk'),
    (209, 'ZAWOD', 5, 'EL_LISTY', 'Opiekun medyczny'),
    (210, 'ZAWOD', 6, 'EL_LISTY', 'Technik usług kosmetycznych'),
    (211, 'FZATRUD', 1, 'EL_LISTY', 'Umowa o pracę'),
    (212, 'FZATRUD', 2, 'EL_LISTY', 'Umowa zlecenie'),
    (213, 'FZATRUD', 3, 'EL_LISTY', 'Umowa o dzieło'),
    (214, 'N_AWANS', 1, 'EL_LISTY', 'Nauczyciel początkujący'),
    (215, 'N_AWANS', 2, 'EL_LISTY', 'Nauczyciel mianowany'),
    (216, 'N_AWANS', 3, 'EL_LISTY', 'Nauczyciel dyplomowany'),
    (217, 'SPRAWA_TYP', 1, 'EL_LISTY', 'Wniosek'),
    (218, 'SPRAWA_TYP', 2, 'EL_LISTY', 'Skarga'),
    (219, 'SPRAWA_TYP', 3, 'EL_LISTY', 'Zaświadczenie'),
    (220, 'SPRAWA_TYP', 4, 'EL_LISTY', 'Inna sprawa'),
    (221, 'SPRAWA_STAN', 1, 'EL_LISTY', 'Nowa'),
    (222, 'SPRAWA_STAN', 2, 'EL_LISTY', 'W realizacji'),
    (223, 'SPRAWA_STAN', 3, 'EL_LISTY', 'Zakończona'),
    (224, 'GRUPA_TYP', 1, 'EL_LISTY', 'Liceum dla dorosłych'),
    (225, 'GRUPA_TYP', 2, 'EL_LISTY', 'Szkoła policealna'),
    (226, 'GRUPA_TYP', 3, 'EL_LISTY', 'Technikum'),
    (227, 'GRUPA_TYP', 4, 'EL_LISTY', 'Szkoła branżowa'),
    (228, 'GRUPA_TYP', 5, 'EL_LISTY', 'Kwalifikacyjny kurs zawodowy KKZ'),
    (229, 'GRUPA_TYP', 6, 'EL_LISTY', 'Kurs'),
    (230, 'DEPOZYT_TYP', 1, 'EL_LISTY', 'Świadectwo'),
    (231, 'DEPOZYT_TYP', 2, 'EL_LISTY', 'Dyplom'),
    (232, 'DEPOZYT_TYP', 3, 'EL_LISTY', 'Legitymacja'),
    (233, 'DEPOZYT_TYP', 4, 'EL_LISTY', 'Zdjęcia')
ON CONFLICT DO NOTHING;

-- The primary school among the branch types; added to older databases too,
-- after the ids the statuses below took.
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST)
SELECT (SELECT coalesce(max(ID_PARAMETR), 0) FROM PARAMETR) + 1, 'GRUPA_TYP',
       (SELECT coalesce(max(ID_WLASNE), 0) FROM PARAMETR WHERE GRUPA = 'GRUPA_TYP') + 1, 'EL_LISTY',
       'Szkoła podstawowa'
WHERE NOT EXISTS (SELECT 1 FROM PARAMETR WHERE GRUPA = 'GRUPA_TYP' AND WARTOSC_TEKST = 'Szkoła podstawowa');

-- The class ("Oddział"), the type the group data dialog gives an element of
-- the tree's last level; added to older databases too.
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, ID_WLASNE, NAZWA, WARTOSC_TEKST)
SELECT (SELECT coalesce(max(ID_PARAMETR), 0) FROM PARAMETR) + 1, 'GRUPA_TYP',
       (SELECT coalesce(max(ID_WLASNE), 0) FROM PARAMETR WHERE GRUPA = 'GRUPA_TYP') + 1, 'EL_LISTY',
       'Oddział'
WHERE NOT EXISTS (SELECT 1 FROM PARAMETR WHERE GRUPA = 'GRUPA_TYP' AND WARTOSC_TEKST = 'Oddział');

-- The change counters of a dictionary parameter and of a parameter list (moved
-- on by every update of its header, and by every save of its items), as
-- those of KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_PARAMETR_ZMIANA_NR AFTER UPDATE ON PARAMETR
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE PARAMETR SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_PARAMETR = NEW.ID_PARAMETR;
END;
CREATE TRIGGER IF NOT EXISTS PARAM_LISTA_ZMIANA_NR AFTER UPDATE ON PARAM_LISTA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE PARAM_LISTA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_PARAM_LISTA = NEW.ID_PARAM_LISTA;
END;

-- A parameter group's change counter (PARAMETRY_DANE GRUPA), moved on by
-- every insert, update and removal of one of its parameters, so it never
-- comes back to a value it had; a group never written since has none (0).
CREATE TABLE IF NOT EXISTS SZK_PARAMETR_GRUPA (
    GRUPA TEXT PRIMARY KEY,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE TRIGGER IF NOT EXISTS SZK_PARAMETR_GRUPA_NOWY AFTER INSERT ON PARAMETR
BEGIN
    INSERT INTO SZK_PARAMETR_GRUPA (GRUPA, ZMIANA_NR) VALUES (NEW.GRUPA, 1)
    ON CONFLICT (GRUPA) DO UPDATE SET ZMIANA_NR = ZMIANA_NR + 1;
END;
CREATE TRIGGER IF NOT EXISTS SZK_PARAMETR_GRUPA_ZMIANA AFTER UPDATE ON PARAMETR
BEGIN
    INSERT INTO SZK_PARAMETR_GRUPA (GRUPA, ZMIANA_NR) VALUES (NEW.GRUPA, 1)
    ON CONFLICT (GRUPA) DO UPDATE SET ZMIANA_NR = ZMIANA_NR + 1;
    INSERT INTO SZK_PARAMETR_GRUPA (GRUPA, ZMIANA_NR) SELECT OLD.GRUPA, 1 WHERE OLD.GRUPA <> NEW.GRUPA
    ON CONFLICT (GRUPA) DO UPDATE SET ZMIANA_NR = ZMIANA_NR + 1;
END;
CREATE TRIGGER IF NOT EXISTS SZK_PARAMETR_GRUPA_USUN AFTER DELETE ON PARAMETR
BEGIN
    INSERT INTO SZK_PARAMETR_GRUPA (GRUPA, ZMIANA_NR) VALUES (OLD.GRUPA, 1)
    ON CONFLICT (GRUPA) DO UPDATE SET ZMIANA_NR = ZMIANA_NR + 1;
END;
