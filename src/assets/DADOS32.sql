-- DADOS32.MDB: the working database.
-- Sistema: exactly one row, the report's two header lines and two footer lines, edited before each print.
-- TEMPORARIO: the print buffer; each print leaves exactly one row holding the report text.
CREATE TABLE Sistema (
    Cabecalho1 TEXT,
    Cabecalho2 TEXT,
    Rodape1 TEXT,
    Rodape2 TEXT
);
INSERT INTO Sistema (Cabecalho1, Cabecalho2, Rodape1, Rodape2)
VALUES ('ZEV 7KQ', 'Calculadora Financeira', '', '');
CREATE TABLE TEMPORARIO (
    Campo_Memo1 TEXT
);
