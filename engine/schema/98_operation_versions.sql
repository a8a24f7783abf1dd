-- The change counter of a cash or cost operation, moved on by every update
-- as those of 95; the cost-document dialog sends the counter it read.
CREATE TRIGGER IF NOT EXISTS SZK_OPERACJA_ZMIANA_NR AFTER UPDATE ON OPERACJA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE OPERACJA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_OPERACJA = NEW.ID_OPERACJA;
END;
