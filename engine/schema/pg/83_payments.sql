-- Amounts of STAN, TERMINARZ, OPERACJA and DEKRET are whole grosze; this row
-- marks a database whose amounts are kept so (an older one is converted once
-- when it is opened, before this row is written).
INSERT INTO SZK_SCHEMAT (ID_SZK_SCHEMAT, OPIS) VALUES (2, 'kwoty w groszach') ON CONFLICT DO NOTHING;

