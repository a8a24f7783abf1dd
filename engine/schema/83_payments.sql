-- Amounts of STAN, TERMINARZ, OPERACJA and DEKRET are whole grosze; this row
-- marks a database whose amounts are kept so (an older one is converted once
-- when it is opened, before this row is written).
INSERT INTO SZK_SCHEMAT (ID_SZK_SCHEMAT, OPIS) VALUES (2, 'kwoty w groszach') ON CONFLICT DO NOTHING;

-- Every operator has an account holder of his own cash desk ("OPERATOR-<id>"),
-- whose state on chart account "100" is the desk's cash.
INSERT INTO RACHUNEK (RACHUNEK, OPIS)
SELECT 'OPERATOR-' || o.ID_OPERATOR, 'Kasa operatora' FROM OPERATOR o
WHERE o.ID_RACHUNEK = 0 AND NOT EXISTS (SELECT 1 FROM RACHUNEK r WHERE r.RACHUNEK = 'OPERATOR-' || o.ID_OPERATOR);
UPDATE OPERATOR SET ID_RACHUNEK = (SELECT max(r.ID_RACHUNEK) FROM RACHUNEK r
                                   WHERE r.RACHUNEK = 'OPERATOR-' || OPERATOR.ID_OPERATOR)
WHERE ID_RACHUNEK = 0;
CREATE TRIGGER IF NOT EXISTS OPERATOR_RACHUNEK_KASY AFTER INSERT ON OPERATOR WHEN NEW.ID_RACHUNEK = 0
BEGIN
    INSERT INTO RACHUNEK (RACHUNEK, OPIS) VALUES ('OPERATOR-' || NEW.ID_OPERATOR, 'Kasa operatora');
    UPDATE OPERATOR SET ID_RACHUNEK = last_insert_rowid() WHERE ID_OPERATOR = NEW.ID_OPERATOR;
END;
