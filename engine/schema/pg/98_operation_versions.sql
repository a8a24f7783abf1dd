-- The change counter of a cash or cost operation, moved on by every update
-- as those of 95; the cost-document dialog sends the counter it read.
CREATE OR REPLACE TRIGGER SZK_OPERACJA_ZMIANA_NR BEFORE UPDATE ON OPERACJA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
