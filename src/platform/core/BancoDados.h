// The database layer: the engine operations the system calls on its local database files (LOGON32.MDB,
// DADOS32.MDB, the index tables IND00nn.MDB), on SQLite.
//
// It accepts the statement forms the program passes ("Select * From Sistema;", "Select top 1 MES, ANO
// from Indices order by ANO desc, MES desc;", "Delete * From TEMPORARIO;", "Select * From Indices Order
// By Ano,Mes;") and the find criteria "Val(Mes) = 5 And Val(Ano) = 2011". Val reads a value the way the
// forms run time's Val() does, on number and text columns alike.
//
// A recordset reads its rows when it opens and keeps them in memory in the statement's order; a
// dynaset writes added and edited rows back on update(). A cursor is the light way through a result
// that is read once from start to end: it steps the statement and copies nothing but the cells the
// caller reads. Every failure throws DatabaseError with a number: 3343 for a file that is not a
// database, 3049 for a damaged one, others as listed below. Handles close themselves when they go out
// of scope. Recordsets and cursors share their connection with the database they came from: closing
// the Database first leaves them usable, and the file is closed when the last of them closes. Only an
// open cursor keeps a statement prepared, until it reaches its end or closes.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace zev {

// Error numbers. Messages name them, and the program tests for some of them (3343, 3049), so they are
// fixed numbers of the database layer, whatever SQLite reports underneath.
namespace erro_banco {
constexpr int kArquivoNaoEncontrado = 3024;   // the database file does not exist
constexpr int kArquivoEmUso = 3051;           // the file cannot be opened (locked, no permission)
constexpr int kBancoDanificado = 3049;        // a damaged database
constexpr int kFormatoNaoReconhecido = 3343;  // not a database
constexpr int kTabelaInexistente = 3078;      // unknown table or query
constexpr int kCampoInexistente = 3265;       // unknown field
constexpr int kSemLinhaCorrente = 3021;       // no current row
constexpr int kDestinoExiste = 3204;          // the compaction target already exists
constexpr int kSintaxe = 3075;                // a statement or criterion the layer does not understand
constexpr int kOperacaoInvalida = 3251;       // e.g. writing through a snapshot
constexpr int kFalhaGeral = 3000;             // any other engine failure
constexpr int kSemEdicao = 3020;              // setField()/update() without addNew() or edit()
constexpr int kSomenteLeitura = 3027;         // the file or the recordset cannot be written
constexpr int kRegistroExcluido = 3167;       // the edited row no longer exists
constexpr int kObjetoFechado = 3420;          // the database or recordset was closed
}  // namespace erro_banco

class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(int number, const QString& description);
    int number() const { return m_number; }
    // A Portuguese description, fit for a message box.
    const QString& description() const { return m_description; }

  private:
    int m_number;
    QString m_description;
};

enum class RecordsetKind { Default = 0, Dynaset = 2, Snapshot = 4 };

class Recordset;
class Cursor;
struct DatabaseConnection;

class Database {
  public:
    // Opens an existing database file, shared, read and write, no password. Never creates a file.
    // Reads the schema at once, so a file that is not a database (3343) or is damaged (3049) fails
    // here; a missing file fails with 3024, a locked or unreadable one with 3051.
    static Database open(const QString& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Runs one statement that returns no rows.
    void execute(const QString& sql);
    // A table name (a plain identifier naming an existing table: all its rows) or one SELECT statement.
    // Snapshots are read-only; Default behaves as Dynaset. A dynaset over one table (no join,
    // grouping or DISTINCT) can be written; any other refuses writes with 3027.
    Recordset openRecordset(const QString& tableOrSql, RecordsetKind kind = RecordsetKind::Default);
    // The same table name or SELECT statement, read forward only (see Cursor).
    Cursor openCursor(const QString& tableOrSql);
    void close();  // idempotent
    bool isOpen() const;

    // Checks the file and fails with 3049 (damaged) or 3343 (not a database).
    static void repair(const QString& path);
    // Writes a compacted copy to target, which must not exist, not even as a link (3204); the source
    // stays in place. The copy is not synced to disk: sync it before it replaces another file
    // (renomeiaSobre does).
    static void compact(const QString& source, const QString& target);

  private:
    explicit Database(std::shared_ptr<DatabaseConnection> connection);
    std::shared_ptr<DatabaseConnection> m_connection;
};

class Recordset {
  public:
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool eof() const;         // past the last row, or no rows
    void moveFirst();         // on an empty recordset eof() stays true
    void moveNext();          // 3021 when already at eof()
    int recordCount() const;  // above 0 when the query returned a row

    // The current row's field (case-insensitive name); a null QVariant for SQL NULL, otherwise a
    // qlonglong, double, QString or QByteArray. Between addNew()/edit() and update() the row being
    // written. 3265 for an unknown name, 3021 when there is no current row.
    QVariant field(const QString& name) const;
    // Text of the field with null read as the empty text.
    QString text(const QString& name) const;

    // Moves to the first row meeting the criterion ("Val(Mes) = 5 And Val(Ano) = 2011"): terms
    // Val(<field>) = <number> joined by And. A number cell compares by its value, a text cell by
    // Val() of its text, a null cell never matches. When no row does, noMatch() is true and the
    // position is unchanged. Any other criterion form fails with 3075.
    void findFirst(const QString& criterion);
    bool noMatch() const;

    // Dynaset only (3251 on a snapshot): addNew() or edit(), then setField(), then update() stores the
    // row and reloads it as stored. After update() of a new row the position is where it was before
    // addNew() (at eof() on an empty recordset, so moveFirst() reaches the new row). Moving cancels a
    // pending addNew()/edit().
    void addNew();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void update();

    void close();  // idempotent

  private:
    friend class Database;
    struct Data;
    explicit Recordset(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d;
};

// A forward-only, read-only walk through the rows of one query. next() steps to the following row;
// the cells of the current row are read by column position (looked up once by name) and typed, so
// that a reader visiting a whole table pays for no copy of it. Text and blob bytes stay valid until
// the next call of next(). The statement is finalized when the last row has been passed or the
// cursor closes.
class Cursor {
  public:
    enum class Type { Null, Integer, Real, Text, Blob };
    // One cell read in one call: the field that matches its type is set.
    struct Cell {
        Type type = Type::Null;
        std::int64_t integer = 0;  // Integer
        double real = 0;           // Real
        std::string_view bytes;    // Text (UTF-8) or Blob, valid until next()
    };

    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    // Moves to the first row at the first call, then to the next; false past the last row.
    bool next();

    // The position of a column by case-insensitive name: 3265 when the query has none, or nothing.
    int column(const QString& name) const;
    std::optional<int> findColumn(const QString& name) const;

    // The current row's cell (3021 when there is no current row).
    Cell cell(int column) const;
    QVariant value(int column) const;  // as Recordset::field() gives it

    // Val() of a cell, the way find criteria compare it: nothing for a null cell.
    static std::optional<double> valOf(const Cell& cell);

    void close();  // idempotent

  private:
    friend class Database;
    struct Data;
    explicit Cursor(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d;
};

}  // namespace zev
