-- Rows removed from the sources of server views, for their change queries.
CREATE TABLE IF NOT EXISTS WIDOK_USUNIETE (
    NAZWA TEXT NOT NULL,
    ID INTEGER NOT NULL,
    MODTIME TEXT NOT NULL,
    PRIMARY KEY (NAZWA, ID)
);
