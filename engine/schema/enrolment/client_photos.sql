-- A client's photograph (KLIENT_ZDJECIE): the Base64 text of a JPEG image,
-- at most one per client.
CREATE TABLE IF NOT EXISTS KLIENT_ZDJECIE (
    ID_KLIENT INTEGER PRIMARY KEY,
    ZDJECIE TEXT NOT NULL DEFAULT ''
);
