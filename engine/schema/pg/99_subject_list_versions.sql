-- The change counter of a subject list (of every kind; a grade list's and a
-- certificate template's own list is saved under its owner's counter):
-- moved on by every update of its header as those of 95, and by every save
-- of its rows.
CREATE OR REPLACE TRIGGER PRZEDM_LISTA_ZMIANA_NR BEFORE UPDATE ON PRZEDM_LISTA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
