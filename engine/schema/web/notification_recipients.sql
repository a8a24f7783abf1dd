-- The operators told quickly about new records of a city (a main branch of
-- the group tree), per kind (TYP): 1 web enrolments, 6 web enquiries,
-- 5 leavers. One operator once per city and kind.
CREATE TABLE IF NOT EXISTS OPERATOR_KTG (
    ID_OPERATOR_KTG INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_OPERATOR INTEGER NOT NULL,
    ID_KATEGORIA INTEGER NOT NULL,
    TYP INTEGER NOT NULL,
    UNIQUE (ID_KATEGORIA, TYP, ID_OPERATOR)
);

-- When an operator was last told about new records of a city and kind: the
-- next notice waits the least gap of the kind's options (minutes).
CREATE TABLE IF NOT EXISTS SZK_POWIADOMIENIE (
    ID_OPERATOR INTEGER NOT NULL,
    ID_KATEGORIA INTEGER NOT NULL,
    TYP INTEGER NOT NULL,
    CZAS TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (ID_OPERATOR, ID_KATEGORIA, TYP)
);
