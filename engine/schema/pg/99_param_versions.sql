-- Change counters of the dictionary parameters, cases, additional data and
-- rights lists, moved on by every update as those of 95.
CREATE OR REPLACE TRIGGER SZK_PARAMETR_ZMIANA_NR BEFORE UPDATE ON PARAMETR
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
-- A person's case, edited by its dialog.
CREATE OR REPLACE TRIGGER SZK_SPRAWA_ZMIANA_NR BEFORE UPDATE ON SPRAWA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
-- A learner's additional data.
CREATE OR REPLACE TRIGGER SZK_DANE_DOD_ZMIANA_NR BEFORE UPDATE ON DANE_DOD
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
-- A rights list: every save of it updates its header, so that the counter
-- moves on with its rights too.
CREATE OR REPLACE TRIGGER SZK_PRAWA_ZMIANA_NR BEFORE UPDATE ON PRAWA
FOR EACH ROW EXECUTE FUNCTION SZK_ZMIANA_NR();
