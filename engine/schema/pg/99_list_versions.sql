-- The change counter of a register list (class register, grade list,
-- attendance list): moved on by every update of its header as those of 95,
-- and by every save of its persons, rows or grades.
CREATE OR REPLACE TRIGGER SZK_KL_LISTA_ZMIANA_NR BEFORE UPDATE ON SZK_KL_LISTA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
