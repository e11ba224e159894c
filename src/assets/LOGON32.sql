-- LOGON32.MDB: the configuration database of the program folder.
-- Configuracao holds one row (added by the program's first start): Caminho, the data folder.
CREATE TABLE Configuracao (
    Caminho TEXT
);
