-- The change counter of a subject list (a group's lists, curricula, the
-- trade schools' lists): moved on by every update of its header as those
-- of 95, and by every save of its rows.
CREATE OR REPLACE TRIGGER PRZEDM_LISTA_ZMIANA_NR BEFORE UPDATE ON PRZEDM_LISTA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
