// The database layer: the engine operations the system calls on its local database files (LOGON32.MDB,
// DADOS32.MDB, the index tables IND00nn.MDB), on SQLite.
//
// It accepts the statement forms the program passes ("Select * From Sistema;", "Select top 1 MES, ANO
// from Indices order by ANO desc, MES desc;", "Delete * From TEMPORARIO;", "Select * From Indices Order
// By Ano,Mes;") and the find criteria "Val(Mes) = 5 And Val(Ano) = 2011". Val reads a value the way the
// forms run time's Val() does, on number and text columns alike.
//
// A recordset reads its rows when it opens and keeps them in memory in the statement's order; a
// dynaset writes added and edited rows back on update(). Every failure throws DatabaseError with a
// number: 3343 for a file that is not a database, 3049 for a damaged one, others as listed below.
// Handles close themselves when they go out of scope.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace zev {

// Error numbers (those of the engine the program was written against, so messages can name them).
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
struct DatabaseConnection;

class Database {
public:
    // Opens an existing database file, shared, read and write, no password. Never creates a file.
    static Database open(const QString& path);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Runs a statement that returns no rows.
    void execute(const QString& sql);
    // A table name or a SELECT statement.
    Recordset openRecordset(const QString& tableOrSql, RecordsetKind kind = RecordsetKind::Default);
    void close();
    bool isOpen() const;

    // Checks the file and fails with 3049 (damaged) or 3343 (not a database).
    static void repair(const QString& path);
    // Writes a compacted copy to target, which must not exist (3204); the source stays in place.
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

    bool eof() const;                // past the last row, or no rows
    void moveFirst();
    void moveNext();
    int recordCount() const;         // above 0 when the query returned a row

    // The current row's field (case-insensitive name); a null QVariant for SQL NULL.
    QVariant field(const QString& name) const;
    // Text of the field with null read as the empty text.
    QString text(const QString& name) const;

    // Moves to the first row meeting the criterion ("Val(Mes) = 5 And Val(Ano) = 2011"); when none
    // does, noMatch() is true and the position is unchanged.
    void findFirst(const QString& criterion);
    bool noMatch() const;

    // Dynaset only: addNew() or edit(), then setField(), then update() stores the row.
    void addNew();
    void edit();
    void setField(const QString& name, const QVariant& value);
    void update();

    void close();

private:
    friend class Database;
    struct Data;
    explicit Recordset(std::unique_ptr<Data> data);
    std::unique_ptr<Data> d;
};

}  // namespace zev
