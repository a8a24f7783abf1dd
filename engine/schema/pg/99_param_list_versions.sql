-- The change counter of a parameter list: moved on by every update of its
-- header as those of 95, and by every save of its items.
CREATE OR REPLACE TRIGGER PARAM_LISTA_ZMIANA_NR BEFORE UPDATE ON PARAM_LISTA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
