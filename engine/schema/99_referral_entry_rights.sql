-- A bring-a-friend save needs the promotion's right and a removal of an
-- entry the removal's right: the handler checks which one it does.
DELETE FROM PRAWO_POLECENIA WHERE POLECENIE = 'AKCJA_PROMOCYJNA' AND AKCJA = 'ZAPIS_ZNAJOMI';
