-- The change counter of a parameter list: moved on by every update of its
-- header as those of 95, and by every save of its items.
CREATE TRIGGER IF NOT EXISTS PARAM_LISTA_ZMIANA_NR AFTER UPDATE ON PARAM_LISTA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE PARAM_LISTA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_PARAM_LISTA = NEW.ID_PARAM_LISTA;
END;
