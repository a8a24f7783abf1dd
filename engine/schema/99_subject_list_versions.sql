-- The change counter of a subject list (of every kind; a grade list's and a
-- certificate template's own list is saved under its owner's counter):
-- moved on by every update of its header as those of 95, and by every save
-- of its rows.
CREATE TRIGGER IF NOT EXISTS PRZEDM_LISTA_ZMIANA_NR AFTER UPDATE ON PRZEDM_LISTA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE PRZEDM_LISTA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_PRZEDM_LISTA = NEW.ID_PRZEDM_LISTA;
END;
