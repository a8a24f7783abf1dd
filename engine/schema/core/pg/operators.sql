-- The operations log on the server numbers its rows as they come: the
-- reviews by time, of everybody or of one operator, read one index (the
-- operator read from the index), each write adding one index entry only.
CREATE INDEX IF NOT EXISTS SZK_LOG_OPERACJI_CZAS ON SZK_LOG_OPERACJI (CZAS_START, ID_OPERATOR);
