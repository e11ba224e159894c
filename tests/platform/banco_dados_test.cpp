// The database layer against real SQLite files made in temporary folders.
#include "platform/core/BancoDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

#include <functional>

using namespace zev;

namespace {

// Builds fixtures with SQLite itself, independently of the layer under test.
void runSql(const QString& path, const char* sql)
{
    // SQLITE_OPEN_CREATE lets a fixture start on a path that does not exist yet. An ASSERT in a
    // void helper returns from runSql only, so the calling test carries on.
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* message = nullptr;
    // sqlite3_exec runs every statement in the string in order. message is allocated by SQLite and
    // goes back through sqlite3_free, which accepts null.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    // The handle is closed even after a failed exec, so no connection is left open to lock the
    // file for the code under test.
    sqlite3_close(db);
}

// When the file cannot be opened, this gives an empty array alongside the failure.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate replaces any earlier content. The second check confirms that every byte was
    // written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The number of the DatabaseError that f throws, 0 when it throws none.
int errorNumber(const std::function<void()>& f)
{
    // Only DatabaseError is caught, so any other exception escapes and fails the test. Every
    // caught error must also carry a description.
    try {
        f();
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.description().isEmpty());
        return e.number();
    }
    return 0;
}

// The working tables and an index table with the shapes the program uses.
constexpr const char* kSchema = R"(
    CREATE TABLE Configuracao (Caminho TEXT);
    CREATE TABLE Sistema (Cabecalho1 TEXT, Cabecalho2 TEXT, Rodape1 TEXT, Rodape2 TEXT);
    INSERT INTO Sistema VALUES ('Escritório Central', NULL, 'Rodapé 1', '');
    CREATE TABLE TEMPORARIO (Campo_Memo1 TEXT);
    INSERT INTO TEMPORARIO VALUES ('relatório antigo'), ('outro');
    CREATE TABLE Indexador (Tipo_Indice INTEGER, Variacao TEXT, AtualizadoAte TEXT, Descricao TEXT);
    INSERT INTO Indexador VALUES (2, 'M', '03/2012', 'IGPM-FGV');
    CREATE TABLE Indices (Ano TEXT, Mes TEXT, Indice REAL);
    INSERT INTO Indices VALUES ('2012', '2', 0.38), ('2011', '12', -0.12), ('2012', '1', 0.25),
                               ('2011', '11', 0.5), ('2012', '3', 0.43);
)";

// Each test gets a fresh temporary folder holding DADOS32.MDB, built from kSchema. file() names
// other paths in that same folder.
class BancoDadosTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("DADOS32.MDB"));
        // The fixture is built by SQLite directly, so a failure here points to the fixture and not
        // to the database layer.
        runSql(path, kSchema);
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString path;
};

// ---------------------------------------------------------------------------------------------------
// Opening

struct OpenFailureCase {
    const char* name;
    // This leaves nothing, a regular file or a folder at path.
    std::function<void(const QString& path)> make;  // leaves something at path (or nothing)
    int expected;
};

// PrintTo makes gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const OpenFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class OpenFailure : public BancoDadosTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailure, FailsAtOpenAndLeavesTheFileAsItWas)
{
    // A separate target leaves the fixture's own database untouched.
    const QString target = file(QStringLiteral("alvo.mdb"));
    GetParam().make(target);
    const bool existed = QFileInfo::exists(target);
    // Bytes are kept only for a regular file. A folder is checked only for still existing.
    const QByteArray before = existed && QFileInfo(target).isFile() ? readBytes(target) : QByteArray();

    // open must fail by throwing, with the case's error number. 0 would mean it opened.
    EXPECT_EQ(errorNumber([&] { Database::open(target); }), GetParam().expected);

    EXPECT_EQ(QFileInfo::exists(target), existed) << "opening must never create a file";
    if (existed && QFileInfo(target).isFile()) {
        EXPECT_EQ(readBytes(target), before);
    }
}

// The bytes of a small, sound database for the cases to damage. Its temporary folder is removed on
// return, after the bytes have been read.
QByteArray sampleDatabaseBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    runSql(path, "CREATE TABLE Indices (Ano, Mes, Indice); INSERT INTO Indices VALUES (2012, 1, 0.5);");
    return readBytes(path);
}

// Each instance is named after its case's name, for example OpenFailure/...Missing. A text file
// and an empty file both read as an unknown format. A file cut to 60 bytes, shorter than SQLite's
// 100-byte header, reads as damaged. A folder reads as in use.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"Missing", [](const QString&) {}, erro_banco::kArquivoNaoEncontrado},
        OpenFailureCase{"TextFile",
                        [](const QString& p) { writeBytes(p, "Tabela de índices\r\n2012;1;0,5\r\n"); },
                        erro_banco::kFormatoNaoReconhecido},
        OpenFailureCase{"EmptyFile", [](const QString& p) { writeBytes(p, {}); },
                        erro_banco::kFormatoNaoReconhecido},
        OpenFailureCase{"DamagedHeader",
                        [](const QString& p) {
                            QByteArray bytes = sampleDatabaseBytes();
                            bytes.replace(16, 8, QByteArray(8, '\xff'));  // page size and format bytes
                            writeBytes(p, bytes);
                        },
                        erro_banco::kFormatoNaoReconhecido},
        OpenFailureCase{"DamagedSchemaPage",
                        [](const QString& p) {
                            QByteArray bytes = sampleDatabaseBytes();
                            // These 200 bytes start right after the 100-byte header, on the first
                            // page, where SQLite keeps the schema.
                            bytes.replace(100, 200, QByteArray(200, '\x5a'));
                            writeBytes(p, bytes);
                        },
                        erro_banco::kBancoDanificado},
        OpenFailureCase{"TruncatedToHeader",
                        [](const QString& p) { writeBytes(p, sampleDatabaseBytes().left(60)); },
                        erro_banco::kBancoDanificado},
        OpenFailureCase{"Directory", [](const QString& p) { QDir().mkpath(p); }, erro_banco::kArquivoEmUso}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(BancoDadosTest, FileLockedByAnotherConnectionFailsWith3051)
{
    sqlite3* other = nullptr;
    // A second, independent connection holds the lock the whole time open is tried.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Once the DELETE runs inside BEGIN EXCLUSIVE, SQLite holds an exclusive lock that blocks even
    // readers. open therefore fails at once with kArquivoEmUso.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; DELETE FROM TEMPORARIO;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    EXPECT_EQ(errorNumber([&] { Database::open(path); }), erro_banco::kArquivoEmUso);

    // The rollback frees the lock and undoes the DELETE, so both TEMPORARIO rows are still there
    // afterwards.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Database::open(path).openRecordset(QStringLiteral("TEMPORARIO")).recordCount(), 2);
}

// ---------------------------------------------------------------------------------------------------
// The statements the program passes

struct StatementCase {
    const char* name;
    const char* sql;
    int rows;
    // Written in varying case across the cases, because field names match without regard to case.
    const char* firstField;
    QVariant firstValue;
};

void PrintTo(const StatementCase& c, std::ostream* os)
{
    *os << c.name;
}

class Statements : public BancoDadosTest, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(Statements, RunAsWritten)
{
    Database db = Database::open(path);
    // The same statement through all three kinds must give the same count and the same first row.
    for (const RecordsetKind kind :
         {RecordsetKind::Default, RecordsetKind::Dynaset, RecordsetKind::Snapshot}) {
        Recordset rs = db.openRecordset(QString::fromUtf8(GetParam().sql), kind);
        EXPECT_EQ(rs.recordCount(), GetParam().rows);
        rs.moveFirst();
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(QString::fromUtf8(GetParam().firstField)), GetParam().firstValue);
    }
}

// Indices columns are TEXT, so "order by ANO desc, MES desc" compares text and picks ('2012','3')
// first. A bare table name such as "Indexador" opens the whole table. The INTEGER column comes
// back as qlonglong.
INSTANTIATE_TEST_SUITE_P(
    Cases, Statements,
    ::testing::Values(
        StatementCase{"Sistema", "Select * From Sistema;", 1, "Cabecalho1",
                      QStringLiteral("Escritório Central")},
        StatementCase{"Temporario", "Select * From TEMPORARIO;", 2, "Campo_Memo1",
                      QStringLiteral("relatório antigo")},
        StatementCase{"Indexador", "Select * From Indexador;", 1, "Tipo_Indice", qlonglong(2)},
        StatementCase{"Indices", "Select * From Indices;", 5, "Indice", 0.38},
        StatementCase{"TopOne", "Select top 1 MES, ANO from Indices order by ANO desc, MES desc;", 1, "mes",
                      QStringLiteral("3")},
        StatementCase{"BareTableName", "Indexador", 1, "DESCRICAO", QStringLiteral("IGPM-FGV")}),
    [](const auto& caso) { return std::string(caso.param.name); });

TEST_F(BancoDadosTest, RowsComeInTheStatementsOrder)
{
    // A second file whose columns are INTEGER, so its ORDER BY sorts by number.
    runSql(file(QStringLiteral("IND0002.MDB")), R"(
        CREATE TABLE Indices (Ano INTEGER, Mes INTEGER, Dia INTEGER, Indice REAL);
        INSERT INTO Indices VALUES (2012, 1, 2, 0.3), (2011, 12, 31, 0.2), (2012, 1, 1, 0.1), (1999, 7, 1, 0.0);
    )");
    struct Case {
        QString file, sql;
        std::vector<double> indices;
    } cases[] = {
        {path, QStringLiteral("Select * From Indices Order By Ano,Mes;"), {0.5, -0.12, 0.25, 0.38, 0.43}},
        {path, QStringLiteral("Select * From Indices;"), {0.38, -0.12, 0.25, 0.5, 0.43}},
        {file(QStringLiteral("IND0002.MDB")),
         QStringLiteral("Select * From Indices Order By Ano,Mes,Dia;"),
         {0.0, 0.2, 0.1, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        Database db = Database::open(c.file);
        Recordset rs = db.openRecordset(c.sql, RecordsetKind::Snapshot);
        std::vector<double> seen;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            seen.push_back(rs.field(QStringLiteral("Indice")).toDouble());
        EXPECT_EQ(seen, c.indices);
        // Moving once more after eof throws kSemLinhaCorrente, not just a second eof.
        EXPECT_EQ(errorNumber([&] { rs.moveNext(); }), erro_banco::kSemLinhaCorrente);
    }
}

TEST_F(BancoDadosTest, DeleteStarEmptiesTheTableAndTheValFunctionWorksInStatements)
{
    Database db = Database::open(path);
    // "Delete *", a form outside SQLite's own DELETE grammar, must be accepted and must empty only
    // TEMPORARIO.
    db.execute(QStringLiteral("Delete * From TEMPORARIO;"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * From TEMPORARIO;")).recordCount(), 0);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * From Sistema;")).recordCount(), 1);

    Recordset rs =
        db.openRecordset(QStringLiteral("Select * From Indices Where Val(Mes) = 12 And Val(Ano) = 2011;"),
                         RecordsetKind::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Indice")).toDouble(), -0.12);
}

TEST_F(BancoDadosTest, NullReadsAsNullFieldAndEmptyText)
{
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Select * From Sistema;"), RecordsetKind::Snapshot);
    // The NULL in Cabecalho2 is a null QVariant through field(), and an empty QString through
    // text().
    EXPECT_TRUE(rs.field(QStringLiteral("Cabecalho2")).isNull());
    EXPECT_EQ(rs.text(QStringLiteral("Cabecalho2")), QString());
    EXPECT_FALSE(rs.field(QStringLiteral("Rodape2")).isNull()) << "an empty text is not a null";
    EXPECT_EQ(rs.text(QStringLiteral("RODAPE1")), QStringLiteral("Rodapé 1"));
}

// ---------------------------------------------------------------------------------------------------
// Find first

class FindFirst : public BancoDadosTest {
  protected:
    void SetUp() override
    {
        // The base schema is built first, then Mix is added to the same file.
        BancoDadosTest::SetUp();
        // Untyped columns keep each value as written: digit texts, blanks, numbers, reals, nulls.
        runSql(path, R"(
            CREATE TABLE Mix (Mes, Ano, Dia);
            INSERT INTO Mix VALUES ('05', '2011', 1), (' 5', '2012', 1), (5, 2013, 1), ('5x', 2014, 1),
                                   ('x5', 2015, 1), (NULL, 2016, 1), (12.0, 2017, '1.5'), ('-3', 2018, 1),
                                   (5, 2013, 2);
        )");
    }
};

// Mix rows, in order: '05', ' 5', 5, '5x', 'x5', NULL, 12.0, '-3', 5. Val reads the leading
// number, skipping leading blanks: '05', ' 5' and '5x' give 5, 'x5' gives 0, and '-3' gives -3.
// NULL has no value, so even Val(Mes) = 0 skips it. "Val(Mes) = 5" finds 2011 although the search
// starts at row three, so the search begins at the first row.
TEST_F(FindFirst, MatchesByNumericValueOnNumberAndTextColumns)
{
    // Each case starts at the third row (Ano 2013, Dia 1); a miss leaves the position there.
    struct Case {
        const char* criterion;
        bool match;
        int ano;  // of the current row afterwards
        double dia;
    } cases[] = {
        {"Val(Mes) = 5 And Val(Ano) = 2011", true, 2011, 1},
        {"val(mes)=5 and val(ano)=2012", true, 2012, 1},
        {"VAL ( MES ) = 5   AND   VAL(ANO) = 2013", true, 2013, 1},
        {"Val(Mes) = 5 And Val(Ano) = 2013 And Val(Dia) = 2", true, 2013, 2},
        {"Val(Mes) = 5 And Val(Ano) = 2014", true, 2014, 1},
        {"Val(Mes) = 0", true, 2015, 1},
        {"Val(Mes) = 12 And Val(Dia) = 1.5", true, 2017, 1.5},
        {"Val(Mes) = -3", true, 2018, 1},
        {"Val(Mes) = 5", true, 2011, 1},
        {"Val(Ano) = 2016", true, 2016, 1},
        {"Val(Mes) = 7", false, 2013, 1},
        {"Val(Mes) = 0 And Val(Ano) = 2016", false, 2013, 1},
        {"Val(Mes) = 5 And Val(Ano) = 2016", false, 2013, 1},
    };
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Mix"), RecordsetKind::Snapshot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        // Three moves put the current row on Ano 2013, Dia 1 before each search, which is where a
        // miss must leave it.
        rs.moveFirst();
        rs.moveNext();
        rs.moveNext();
        rs.findFirst(QString::fromUtf8(c.criterion));
        // noMatch reports a miss and leaves the row as it was. It is not an eof.
        EXPECT_EQ(rs.noMatch(), !c.match);
        EXPECT_EQ(rs.field(QStringLiteral("Ano")).toInt(), c.ano);
        EXPECT_EQ(rs.field(QStringLiteral("Dia")).toDouble(), c.dia);
    }
}

// Only "Val(field) = number" terms joined by And are accepted. Anything else throws kSintaxe
// before any SQL runs. A well-formed term with an unknown field throws kCampoInexistente.
TEST_F(FindFirst, RefusesOtherFormsWithoutTouchingTheDatabase)
{
    struct Case {
        const char* criterion;
        int expected;
    } cases[] = {
        {"Val(Mes) = 1; drop table Indices", erro_banco::kSintaxe},
        {"Val(Mes) = 1 Or 1 = 1", erro_banco::kSintaxe},
        {"Val(Mes) = 1) Or (1 = 1", erro_banco::kSintaxe},
        {"Mes = 5", erro_banco::kSintaxe},
        {"Val(Mes) = '5'", erro_banco::kSintaxe},
        {"Val(Mes) = 5 And", erro_banco::kSintaxe},
        {"Val(Mes) = 5x", erro_banco::kSintaxe},
        {"Val(Mes) > 5", erro_banco::kSintaxe},
        {"", erro_banco::kSintaxe},
        {"Val(Nada) = 1", erro_banco::kCampoInexistente},
    };
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Select * From Indices;"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        EXPECT_EQ(errorNumber([&] { rs.findFirst(QString::fromUtf8(c.criterion)); }), c.expected);
    }
    rs.close();
    db.close();
    // Still five rows after reopening, so the "drop table" text never reached SQLite.
    EXPECT_EQ(Database::open(path).openRecordset(QStringLiteral("Indices")).recordCount(), 5);
}

// ---------------------------------------------------------------------------------------------------
// Writing

TEST_F(BancoDadosTest, RowAddedToAnEmptyTableIsCurrentAfterMoveFirstAndStored)
{
    // The same flow through a bare table name and through a SELECT.
    for (const QString& source :
         {QStringLiteral("Configuracao"), QStringLiteral("Select * From Configuracao;")}) {
        SCOPED_TRACE(source.toStdString());
        // SQLite empties the table on each pass, so the second source also starts from zero rows.
        runSql(path, "DELETE FROM Configuracao;");
        {
            Database db = Database::open(path);
            Recordset rs = db.openRecordset(source, RecordsetKind::Dynaset);
            ASSERT_EQ(rs.recordCount(), 0);
            rs.moveFirst();
            ASSERT_TRUE(rs.eof());
            // On an empty set at eof, addNew, setField and update still store the row. The
            // position stays at eof afterwards until moveFirst reaches the new row.
            rs.addNew();
            rs.setField(QStringLiteral("CAMINHO"), QStringLiteral("/opt/zev/dados"));
            rs.update();
            EXPECT_TRUE(rs.eof());
            EXPECT_EQ(rs.recordCount(), 1);
            rs.moveFirst();
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.text(QStringLiteral("Caminho")), QStringLiteral("/opt/zev/dados"));
            rs.close();
            rs.close();  // idempotent
            db.close();
        }
        // A fresh connection shows the row was really stored, not just held by the recordset.
        Database db = Database::open(path);
        Recordset rs = db.openRecordset(QStringLiteral("Configuracao"), RecordsetKind::Snapshot);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Caminho")), QStringLiteral("/opt/zev/dados"));
    }
}

TEST_F(BancoDadosTest, PrintBufferIsReplacedByOneRow)
{
    // Carries CR LF pairs, dots, a comma and "R$", all of which must come back unchanged.
    const QString report = QStringLiteral("Linha 1 ........: R$ 1.030,20\r\nLinha 2\r\n");
    Database db = Database::open(path);
    db.execute(QStringLiteral("Delete * From TEMPORARIO;"));
    // The table is emptied and the database reopened before the row is added, so exactly one row
    // remains afterwards.
    db.close();
    db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Select * From TEMPORARIO;"), RecordsetKind::Dynaset);
    rs.addNew();
    rs.setField(QStringLiteral("Campo_Memo1"), report);
    rs.update();
    rs.close();
    db.close();

    Recordset check =
        Database::open(path).openRecordset(QStringLiteral("TEMPORARIO"), RecordsetKind::Snapshot);
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.text(QStringLiteral("Campo_Memo1")), report);
}

TEST_F(BancoDadosTest, EditAndUpdatePersistAcrossReopen)
{
    {
        Database db = Database::open(path);
        Recordset rs = db.openRecordset(QStringLiteral("Select * From Sistema;"), RecordsetKind::Dynaset);
        rs.moveFirst();
        rs.edit();
        rs.setField(QStringLiteral("Cabecalho1"), QStringLiteral("Imobiliária Sol"));
        // A quote, a semicolon and "--" all round-trip verbatim.
        rs.setField(QStringLiteral("Cabecalho2"), QStringLiteral("Rua das Flores, 10 - 'fundos'; --"));
        // Before update, the recordset already shows the pending value.
        EXPECT_EQ(rs.text(QStringLiteral("Cabecalho1")), QStringLiteral("Imobiliária Sol"));
        rs.update();
        EXPECT_EQ(rs.text(QStringLiteral("Cabecalho1")), QStringLiteral("Imobiliária Sol"));
        EXPECT_EQ(rs.text(QStringLiteral("Rodape1")), QStringLiteral("Rodapé 1")) << "unchanged field kept";

        // An edit abandoned by moving stores nothing.
        rs.edit();
        rs.setField(QStringLiteral("Rodape1"), QStringLiteral("descartado"));
        // Moving drops the pending edit, so the stored value comes back.
        rs.moveFirst();
        EXPECT_EQ(rs.text(QStringLiteral("Rodape1")), QStringLiteral("Rodapé 1"));
    }
    Recordset rs = Database::open(path).openRecordset(QStringLiteral("Sistema"), RecordsetKind::Snapshot);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Cabecalho1")), QStringLiteral("Imobiliária Sol"));
    EXPECT_EQ(rs.text(QStringLiteral("Cabecalho2")), QStringLiteral("Rua das Flores, 10 - 'fundos'; --"));
    EXPECT_EQ(rs.text(QStringLiteral("Rodape1")), QStringLiteral("Rodapé 1"));
}

TEST_F(BancoDadosTest, RecordsetReflectsTheStoredValue)
{
    runSql(path, "CREATE TABLE Numeros (Valor INTEGER);");
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Numeros"));
    rs.addNew();
    // SQLite's INTEGER affinity stores the text "42" as the number 42. The recordset then reads
    // back what was stored, a qlonglong, not the text it was given.
    rs.setField(QStringLiteral("Valor"), QStringLiteral("42"));  // the column's type turns it into a number
    rs.update();
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("Valor")), QVariant(qlonglong(42)));
}

TEST_F(BancoDadosTest, WritesRefusedWhereTheRecordsetCannotBeWritten)
{
    Database db = Database::open(path);
    Recordset snapshot = db.openRecordset(QStringLiteral("Select * From Sistema;"), RecordsetKind::Snapshot);
    Recordset counted = db.openRecordset(QStringLiteral("Select count(*) AS n From Indices;"));
    // This and the previous recordset are opened with the default kind. The tests further down
    // show that kind is writable on a plain table.
    Recordset grouped = db.openRecordset(QStringLiteral("Select Ano From Indices Group By Ano;"));
    struct Case {
        const char* name;
        Recordset* rs;
        int expected;
    } cases[] = {{"snapshot", &snapshot, erro_banco::kOperacaoInvalida},
                 {"aggregate", &counted, erro_banco::kSomenteLeitura},
                 {"grouped", &grouped, erro_banco::kSomenteLeitura}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.rs->moveFirst();
        EXPECT_EQ(errorNumber([&] { c.rs->addNew(); }), c.expected);
        EXPECT_EQ(errorNumber([&] { c.rs->edit(); }), c.expected);
        // Sistema has no "Ano" field, yet the snapshot still gives kOperacaoInvalida. The write
        // refusal is checked before the field lookup.
        EXPECT_EQ(errorNumber([&] { c.rs->setField(QStringLiteral("Ano"), 1); }), c.expected);
        EXPECT_EQ(errorNumber([&] { c.rs->update(); }), c.expected);
    }
    // Closing the snapshot first. Cabecalho1 keeps its fixture value afterwards, so none of the
    // refused writes landed.
    snapshot.close();
    EXPECT_EQ(db.openRecordset(QStringLiteral("Sistema")).text(QStringLiteral("Cabecalho1")),
              QStringLiteral("Escritório Central"));
}

TEST_F(BancoDadosTest, ErrorNumbersOfMisuse)
{
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Sistema"));
    Recordset empty = db.openRecordset(QStringLiteral("Configuracao"));
    struct Case {
        const char* name;
        std::function<void()> action;
        int expected;
    } cases[] = {
        {"unknown field", [&] { rs.field(QStringLiteral("Nada")); }, erro_banco::kCampoInexistente},
        {"unknown field set", [&] { rs.edit(), rs.setField(QStringLiteral("Nada"), 1); },
         erro_banco::kCampoInexistente},
        {"unknown table", [&] { db.openRecordset(QStringLiteral("Nada")); }, erro_banco::kTabelaInexistente},
        {"unknown table in statement", [&] { db.openRecordset(QStringLiteral("Select * From Nada;")); },
         erro_banco::kTabelaInexistente},
        {"unknown table executed", [&] { db.execute(QStringLiteral("Delete * From Nada;")); },
         erro_banco::kTabelaInexistente},
        {"unknown column in statement",
         [&] { db.openRecordset(QStringLiteral("Select Nada From Sistema;")); },
         erro_banco::kCampoInexistente},
        {"field at eof", [&] { empty.field(QStringLiteral("Caminho")); }, erro_banco::kSemLinhaCorrente},
        {"edit at eof", [&] { empty.edit(); }, erro_banco::kSemLinhaCorrente},
        {"set without edit", [&] { rs.moveFirst(), rs.setField(QStringLiteral("Rodape1"), 1); },
         erro_banco::kSemEdicao},
        {"update without edit", [&] { rs.update(); }, erro_banco::kSemEdicao},
        {"select executed", [&] { db.execute(QStringLiteral("Select * From Sistema;")); },
         erro_banco::kOperacaoInvalida},
        {"delete opened as recordset", [&] { db.openRecordset(QStringLiteral("Delete * From TEMPORARIO;")); },
         erro_banco::kOperacaoInvalida},
        {"two statements",
         [&] { db.execute(QStringLiteral("Delete * From TEMPORARIO; Delete From Sistema;")); },
         erro_banco::kSintaxe},
        {"table name with a statement",
         [&] { db.openRecordset(QStringLiteral("Sistema; Delete From Sistema")); },
         erro_banco::kOperacaoInvalida},
        {"not a statement", [&] { db.execute(QStringLiteral("Apague tudo")); }, erro_banco::kSintaxe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorNumber(c.action), c.expected);
    }
    // Every case failed without changing data: TEMPORARIO still has 2 rows and Sistema 1.
    EXPECT_EQ(db.openRecordset(QStringLiteral("TEMPORARIO")).recordCount(), 2);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Sistema")).recordCount(), 1);
}

TEST_F(BancoDadosTest, RecordsetOutlivesItsDatabaseAndClosedHandlesRefuseWork)
{
    Database db = Database::open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Sistema"));
    // Closing twice is allowed. After that the database refuses work with kObjetoFechado.
    db.close();
    db.close();
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(errorNumber([&] { db.openRecordset(QStringLiteral("Sistema")); }), erro_banco::kObjetoFechado);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("Delete * From TEMPORARIO;")); }),
              erro_banco::kObjetoFechado);

    // The recordset opened earlier can still edit and store after its database is closed.
    rs.edit();
    rs.setField(QStringLiteral("Rodape2"), QStringLiteral("gravado depois"));
    rs.update();
    rs.close();
    // Once the recordset is closed, even eof() throws.
    EXPECT_EQ(errorNumber([&] { rs.eof(); }), erro_banco::kObjetoFechado);
    EXPECT_EQ(errorNumber([&] { rs.field(QStringLiteral("Rodape2")); }), erro_banco::kObjetoFechado);

    EXPECT_EQ(Database::open(path).openRecordset(QStringLiteral("Sistema")).text(QStringLiteral("Rodape2")),
              QStringLiteral("gravado depois"));
}

// ---------------------------------------------------------------------------------------------------
// Repair and compact

TEST_F(BancoDadosTest, RepairAndCompactRoundTrip)
{
    const QByteArray before = readBytes(path);
    // Repairing a sound file must leave every byte as it was.
    Database::repair(path);
    EXPECT_EQ(readBytes(path), before) << "repairing a sound file changes nothing";

    const QString target = file(QStringLiteral("LOGONNEW.MDB"));
    Database::compact(path, target);
    EXPECT_EQ(readBytes(path), before) << "the source stays in place";
    ASSERT_TRUE(QFileInfo::exists(target));

    const QByteArray compacted = readBytes(target);
    // An existing target is refused with kDestinoExiste, and the earlier copy is kept byte for
    // byte.
    EXPECT_EQ(errorNumber([&] { Database::compact(path, target); }), erro_banco::kDestinoExiste);
    EXPECT_EQ(readBytes(target), compacted);

    // The compacted copy is itself a sound file: it repairs and opens with all of its data.
    Database::repair(target);
    Database db = Database::open(target);
    Recordset rs =
        db.openRecordset(QStringLiteral("Select * From Indices Order By Ano,Mes;"), RecordsetKind::Snapshot);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Sistema")).text(QStringLiteral("Cabecalho1")),
              QStringLiteral("Escritório Central"));
}

// A name taken by a link counts as taken, even when the link leads nowhere: the copy is never
// written through it to wherever it points.
TEST_F(BancoDadosTest, CompactRefusesATargetNameHeldByALink)
{
    const QString target = file(QStringLiteral("LOGONNEW.MDB"));
    const QString elsewhere = file(QStringLiteral("outra/pasta/LOGON32.MDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    // QFile::link makes a link that points at a path that does not exist yet. A check that follows
    // links would see that name as free.
    ASSERT_TRUE(QFile::link(elsewhere, target));

    EXPECT_EQ(errorNumber([&] { Database::compact(path, target); }), erro_banco::kDestinoExiste);
    EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "nothing is written where the link points";
    EXPECT_TRUE(QFileInfo(target).isSymLink()) << "the link itself is left alone";
}

struct MaintenanceCase {
    const char* name;
    std::function<void(const QString& path)> make;
    int expected;
};

void PrintTo(const MaintenanceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Maintenance : public BancoDadosTest, public ::testing::WithParamInterface<MaintenanceCase> {};

enum class Damage { OverwrittenPage, Truncated, CellPointers };

// An index table of a few pages, damaged after the schema page.
void damageDataPages(const QString& path, Damage damage)
{
    // 3000 rows span several pages. Row i holds Ano 1900 + i / 12 and Mes 1 + i % 12, for example
    // i = 13 gives 1901, 2.
    runSql(path, R"(
        CREATE TABLE Indices (Ano, Mes, Indice);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        INSERT INTO Indices SELECT 1900 + i / 12, 1 + i % 12, i * 0.01 FROM n;
    )");
    QByteArray bytes = readBytes(path);
    // The offsets below assume 4096-byte pages and need more than 8 of them.
    ASSERT_GT(bytes.size(), 8 * 4096);
    switch (damage) {
    case Damage::OverwrittenPage:
        // The fifth page, at index 4, is overwritten in full.
        bytes.replace(4 * 4096, 4096, QByteArray(4096, '\x33'));
        break;
    case Damage::Truncated:
        // Cutting the file in half loses the pages that hold the later rows.
        bytes.truncate(bytes.size() / 2);
        break;
    case Damage::CellPointers:  // queries still run; only the check sees it
        bytes.replace(5 * 4096 + 200, 60, QByteArray(60, '\0'));
        break;
    }
    writeBytes(path, bytes);
}

TEST_P(Maintenance, RepairAndCompactFailWithoutCreatingFiles)
{
    // Both names sit in the fixture folder. Neither repair nor compact may leave a file at target,
    // and the source must stay byte for byte as it was.
    const QString source = file(QStringLiteral("LOGON32.MDB"));
    const QString target = file(QStringLiteral("LOGONNEW.MDB"));
    GetParam().make(source);
    const bool existed = QFileInfo::exists(source);
    const QByteArray before = existed ? readBytes(source) : QByteArray();

    EXPECT_EQ(errorNumber([&] { Database::repair(source); }), GetParam().expected);
    EXPECT_EQ(errorNumber([&] { Database::compact(source, target); }), GetParam().expected);

    EXPECT_EQ(QFileInfo::exists(source), existed);
    EXPECT_FALSE(QFileInfo::exists(target));
    if (existed) {
        EXPECT_EQ(readBytes(source), before);
    }
}

// Damage found only by an integrity check, as with CellPointers, must still stop both repair and
// compact.
INSTANTIATE_TEST_SUITE_P(
    Cases, Maintenance,
    ::testing::Values(
        MaintenanceCase{"Missing", [](const QString&) {}, erro_banco::kArquivoNaoEncontrado},
        MaintenanceCase{"TextFile",
                        [](const QString& p) { writeBytes(p, "[Configuracao]\nCaminho=C:\\ZEV\n"); },
                        erro_banco::kFormatoNaoReconhecido},
        MaintenanceCase{"OverwrittenPage",
                        [](const QString& p) { damageDataPages(p, Damage::OverwrittenPage); },
                        erro_banco::kBancoDanificado},
        MaintenanceCase{"Truncated", [](const QString& p) { damageDataPages(p, Damage::Truncated); },
                        erro_banco::kBancoDanificado},
        MaintenanceCase{"CellPointers", [](const QString& p) { damageDataPages(p, Damage::CellPointers); },
                        erro_banco::kBancoDanificado}),
    [](const auto& caso) { return std::string(caso.param.name); });

// Opening succeeds. The damaged page is reached only when its rows are read, which throws
// kBancoDanificado.
TEST_F(BancoDadosTest, DamagedDataPageFailsWhenItsRowsAreRead)
{
    const QString damaged = file(QStringLiteral("IND0001.MDB"));
    damageDataPages(damaged, Damage::OverwrittenPage);
    EXPECT_EQ(errorNumber([&] {
                  Database db = Database::open(damaged);
                  db.openRecordset(QStringLiteral("Select * From Indices Order By Ano,Mes;"),
                                   RecordsetKind::Snapshot);
              }),
              erro_banco::kBancoDanificado);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Cursor

TEST_F(FindFirst, CursorReadsEveryRowTypedAndValAsTheCriteriaDo)
{
    Database db = Database::open(path);
    Cursor cursor = db.openCursor(QStringLiteral("Select * From Mix;"));
    // column throws kCampoInexistente for an unknown name, while findColumn just returns nothing.
    const int mes = cursor.column(QStringLiteral("MES"));  // names without regard to case
    const int dia = cursor.column(QStringLiteral("dia"));
    EXPECT_EQ(errorNumber([&] { cursor.column(QStringLiteral("Indice")); }), erro_banco::kCampoInexistente);
    EXPECT_FALSE(cursor.findColumn(QStringLiteral("Indice")));
    // No row is current until the first next().
    EXPECT_EQ(errorNumber([&] { cursor.cell(mes); }), erro_banco::kSemLinhaCorrente);  // before next()

    // Val() of each Mes cell, as a criterion reads it; nothing for the null.
    const std::optional<double> expected[] = {5, 5, 5, 5, 0, std::nullopt, 12, -3, 5};
    // A snapshot of the same statement, advanced in step with the cursor, to compare each cell.
    Recordset same = db.openRecordset(QStringLiteral("Select * From Mix;"), RecordsetKind::Snapshot);
    std::vector<Cursor::Type> types;
    size_t row = 0;
    // next() moves to the next row and returns false once past the last one.
    while (cursor.next()) {
        ASSERT_LT(row, std::size(expected));
        const Cursor::Cell cell = cursor.cell(mes);
        types.push_back(cell.type);
        EXPECT_EQ(Cursor::valOf(cell), expected[row]) << "row " << row;
        EXPECT_EQ(cursor.value(mes), same.field(QStringLiteral("Mes")));  // the recordset's cell
        same.moveNext();
        ++row;
    }
    EXPECT_EQ(row, std::size(expected));
    // Each cell keeps the storage class it was written with: '05' is Text, 5 is Integer, NULL is
    // Null and 12.0 is Real.
    EXPECT_EQ(types[0], Cursor::Type::Text);
    EXPECT_EQ(types[2], Cursor::Type::Integer);
    EXPECT_EQ(types[5], Cursor::Type::Null);
    EXPECT_EQ(types[6], Cursor::Type::Real);
    EXPECT_FALSE(cursor.next());  // stays past the end
    EXPECT_EQ(errorNumber([&] { cursor.cell(dia); }), erro_banco::kSemLinhaCorrente);
}

TEST_F(BancoDadosTest, CursorOutlivesItsDatabaseAndFailsLikeARecordset)
{
    Database db = Database::open(path);
    Cursor cursor = db.openCursor(QStringLiteral("TEMPORARIO"));
    db.close();
    // The cursor still reads rows after its database is closed.
    ASSERT_TRUE(cursor.next());
    const Cursor::Cell cell = cursor.cell(cursor.column(QStringLiteral("Campo_Memo1")));
    // cell.bytes holds the text's UTF-8 bytes, which are not NUL-terminated, so the size is
    // passed.
    EXPECT_EQ(QString::fromUtf8(cell.bytes.data(), qsizetype(cell.bytes.size())),
              QStringLiteral("relatório antigo"));
    cursor.close();
    EXPECT_EQ(errorNumber([&] { cursor.next(); }), erro_banco::kObjetoFechado);

    Database other = Database::open(path);
    // openCursor fails with the same numbers as openRecordset, and a DELETE is refused without
    // being run.
    EXPECT_EQ(errorNumber([&] { other.openCursor(QStringLiteral("Inexistente")); }),
              erro_banco::kTabelaInexistente);
    EXPECT_EQ(errorNumber([&] { other.openCursor(QStringLiteral("Select Nada From Sistema;")); }),
              erro_banco::kCampoInexistente);
    EXPECT_EQ(errorNumber([&] { other.openCursor(QStringLiteral("Delete * From TEMPORARIO;")); }),
              erro_banco::kOperacaoInvalida);
    EXPECT_EQ(other.openRecordset(QStringLiteral("TEMPORARIO")).recordCount(), 2);  // nothing deleted
}
