-- The change counter of a register list (class register, grade list,
-- attendance list): moved on by every update of its header as those of 95,
-- and by every save of its persons, rows or grades.
CREATE TRIGGER IF NOT EXISTS SZK_KL_LISTA_ZMIANA_NR AFTER UPDATE ON SZK_KL_LISTA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE SZK_KL_LISTA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_KL_LISTA = NEW.ID_KL_LISTA;
END;
