-- The cost-document register reads the operations of kind DOK_KOSZT of a
-- period, city by city.
CREATE INDEX IF NOT EXISTS OPERACJA_TYP_KATEGORIA_DATA ON OPERACJA (TYP, ID_KATEGORIA, DATA);
