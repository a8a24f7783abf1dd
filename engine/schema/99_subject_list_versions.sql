-- The change counter of a subject list (a group's lists, curricula, the
-- trade schools' lists): moved on by every update of its header as those
-- of 95, and by every save of its rows.
CREATE TRIGGER IF NOT EXISTS PRZEDM_LISTA_ZMIANA_NR AFTER UPDATE ON PRZEDM_LISTA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE PRZEDM_LISTA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_PRZEDM_LISTA = NEW.ID_PRZEDM_LISTA;
END;
