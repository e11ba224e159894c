// The database layer on the SQLite 3 C API.
//
// Statement forms. The program passes a few statements in the Jet dialect its callers use. Two of them
// are not SQLite and are rewritten before preparing, nothing else is touched:
//   "SELECT TOP n <rest>"  ->  "SELECT <rest> LIMIT n"   (ties at the last place are not added)
//   "DELETE * FROM <rest>" ->  "DELETE FROM <rest>"
// Everything else ("Select * From Indices Order By Ano,Mes;") is already valid SQLite. One statement per
// call: text after the first statement other than blanks and semicolons is refused (3075).
//
// Files. A database file must begin with the SQLite header; any other file (a text file, an empty
// file) is "not a database" (3343) and is never written. Paths are made absolute before they reach
// SQLite, so no path is ever read as a "file:" URI.
//
// Criteria are parsed here and evaluated against the rows in memory; nothing of them reaches SQL.
#include "platform/core/BancoDados.h"

#include "platform/core/Numeros.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <optional>
#include <vector>

namespace zev {

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr char kSqliteHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero

// ---------------------------------------------------------------------------------------------------
// Val(), as the forms run time reads it (valPrefix), on the cells and in SQL.

// Val() of a loaded cell; nothing for a null cell (which matches no criterion).
std::optional<double> valOfCell(const QVariant& cell)
{
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::LongLong:
        return double(cell.toLongLong());
    case QMetaType::Double:
        return cell.toDouble();
    case QMetaType::QString:
        return valPrefix(*static_cast<const QString*>(cell.constData()));
    case QMetaType::QByteArray:
        return valPrefix(QString::fromUtf8(*static_cast<const QByteArray*>(cell.constData())));
    default:
        return valPrefix(cell.toString());
    }
}

// The SQL function Val(x), registered on every connection.
void sqlVal(sqlite3_context* context, int, sqlite3_value** args)
{
    sqlite3_value* value = args[0];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, sqlite3_value_int64(value));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(value));
        return;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int bytes = sqlite3_value_bytes(value);
        sqlite3_result_double(context, text ? valPrefix(QString::fromUtf8(text, bytes)) : 0.0);
    }
    }
}

// ---------------------------------------------------------------------------------------------------
// Errors

[[noreturn]] void fail(int number, const QString& description)
{
    throw DatabaseError(number, description);
}

QString engineMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

// The error for a failing SQLite call: rc is its result, path names the file, sql the statement.
[[noreturn]] void failFromSqlite(sqlite3* db, int rc, const QString& path, const QString& sql = {})
{
    const QString detail = engineMessage(db);
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        fail(erro_banco::kFormatoNaoReconhecido,
             QStringLiteral("O arquivo não é um banco de dados reconhecido: %1").arg(path));
    case SQLITE_CORRUPT:
        fail(erro_banco::kBancoDanificado, QStringLiteral("Banco de dados danificado: %1").arg(path));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        fail(erro_banco::kArquivoEmUso,
             QStringLiteral("O arquivo está em uso por outro programa: %1").arg(path));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        fail(erro_banco::kArquivoEmUso, QStringLiteral("Não foi possível abrir o arquivo: %1").arg(path));
    case SQLITE_READONLY:
        fail(erro_banco::kSomenteLeitura,
             QStringLiteral("O banco de dados não pode ser alterado (somente leitura): %1").arg(path));
    case SQLITE_FULL:
        fail(erro_banco::kFalhaGeral, QStringLiteral("Disco cheio ao gravar o banco de dados: %1").arg(path));
    case SQLITE_IOERR:
        fail(erro_banco::kFalhaGeral,
             QStringLiteral("Falha de leitura ou gravação no arquivo: %1").arg(path));
    case SQLITE_ERROR: {
        static const QRegularExpression noTable(QStringLiteral("^no such table: (?:\\w+\\.)?(.+)$"));
        static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
        if (const auto m = noTable.match(detail); m.hasMatch())
            fail(erro_banco::kTabelaInexistente, QStringLiteral("Tabela inexistente: %1").arg(m.captured(1)));
        if (const auto m = noColumn.match(detail); m.hasMatch())
            fail(erro_banco::kCampoInexistente, QStringLiteral("Campo inexistente: %1").arg(m.captured(1)));
        fail(erro_banco::kSintaxe, QStringLiteral("Instrução SQL inválida (%1): %2").arg(detail, sql));
    }
    default:
        fail(erro_banco::kFalhaGeral, QStringLiteral("Falha no banco de dados %1: %2").arg(path, detail));
    }
}

// ---------------------------------------------------------------------------------------------------
// Statements

// A prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_stmt); }
    sqlite3_stmt* get() const { return m_stmt; }
    sqlite3_stmt** out() { return &m_stmt; }
    void reset()
    {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }

  private:
    sqlite3_stmt* m_stmt = nullptr;
};

bool onlySeparators(const char* tail)
{
    for (; tail && *tail; ++tail) {
        const char c = *tail;
        if (c != ';' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

// Rewrites the two Jet statement forms that SQLite does not know (see the top of file).
QString translateStatement(const QString& sql)
{
    static const QRegularExpression selectTop(QStringLiteral("^\\s*select\\s+top\\s+(\\d+)\\s+(.*?)[\\s;]*$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression deleteStar(QStringLiteral("^\\s*delete\\s+\\*\\s*from\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (const auto m = selectTop.match(sql); m.hasMatch())
        return QStringLiteral("SELECT %1 LIMIT %2;").arg(m.captured(2), m.captured(1));
    if (const auto m = deleteStar.match(sql); m.hasMatch())
        return QStringLiteral("DELETE FROM ") + sql.mid(m.capturedEnd());
    return sql;
}

bool isPlainIdentifier(const QString& text)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(text).hasMatch();
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Connection

struct DatabaseConnection {
    sqlite3* handle = nullptr;
    QString path;  // as the caller gave it, for messages

    DatabaseConnection() = default;
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;
    ~DatabaseConnection() { sqlite3_close_v2(handle); }

    [[noreturn]] void failWith(int rc, const QString& sql = {}) const
    {
        failFromSqlite(handle, rc, path, sql);
    }

    // Prepares exactly one statement; anything but separators after it is refused.
    void prepare(const QString& sql, Statement& stmt) const
    {
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), stmt.out(), &tail);
        if (rc != SQLITE_OK)
            failWith(rc, sql);
        if (!stmt.get() || !onlySeparators(tail))
            fail(erro_banco::kSintaxe, QStringLiteral("Instrução SQL inválida: %1").arg(sql));
    }
};

namespace {

// Opens an existing file and reads its schema, so that a file that is not a database or is damaged
// fails here, as callers expect from opening.
std::shared_ptr<DatabaseConnection> openConnection(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        fail(erro_banco::kArquivoNaoEncontrado, QStringLiteral("Arquivo não encontrado: %1").arg(path));
    if (info.isFile()) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            fail(erro_banco::kArquivoEmUso, QStringLiteral("Não foi possível abrir o arquivo: %1").arg(path));
        if (file.read(sizeof kSqliteHeader) != QByteArray(kSqliteHeader, sizeof kSqliteHeader))
            fail(erro_banco::kFormatoNaoReconhecido,
                 QStringLiteral("O arquivo não é um banco de dados reconhecido: %1").arg(path));
    }

    auto connection = std::make_shared<DatabaseConnection>();
    connection->path = path;
    const QByteArray absolute = info.absoluteFilePath().toUtf8();
    // A connection is used by one thread only (the program has one), so SQLite's per-call mutex is
    // left out.
    const int rc =
        sqlite3_open_v2(absolute.constData(), &connection->handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        connection->failWith(rc);  // the handle is closed by the connection's destructor
    sqlite3_busy_timeout(connection->handle, kBusyTimeoutMs);

    Statement schema;
    connection->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"), schema);
    if (const int step = sqlite3_step(schema.get()); step != SQLITE_ROW)
        connection->failWith(step);

    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (const int fn = sqlite3_create_function_v2(connection->handle, "Val", 1, flags, nullptr, sqlVal,
                                                  nullptr, nullptr, nullptr);
        fn != SQLITE_OK)
        connection->failWith(fn);
    return connection;
}

[[noreturn]] void failClosed()
{
    fail(erro_banco::kObjetoFechado, QStringLiteral("O banco de dados ou a consulta já foi fechado."));
}

void bindValue(const DatabaseConnection& connection, sqlite3_stmt* stmt, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
    }
    if (rc != SQLITE_OK)
        connection.failWith(rc);
}

QVariant readCell(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        QString value = QString::fromUtf8(text, bytes);
        if (value.isNull())
            value = QStringLiteral("");  // an empty text is not a null
        return QVariant(std::move(value));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return QVariant();
    }
}

int columnByName(const std::vector<QString>& names, const QString& name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (QString::compare(names[i], name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

[[noreturn]] void failNoColumn(const QString& name)
{
    fail(erro_banco::kCampoInexistente, QStringLiteral("Campo inexistente: %1").arg(name));
}

// Words that make a statement's rows something other than rows of one table.
bool hasNonUpdatableClause(const QString& sql)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(distinct|group|union|intersect|except|join|having|window|over)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(sql).hasMatch();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// DatabaseError

DatabaseError::DatabaseError(int number, const QString& description)
    : std::runtime_error(QStringLiteral("%1: %2").arg(number).arg(description).toStdString()),
      m_number(number), m_description(description)
{
}

// ---------------------------------------------------------------------------------------------------
// Search criteria: Val(<field>) = <number> [And Val(<field>) = <number>]...

namespace {

// One "Val(<field>) = <number>" of a criterion: the field's column and the number, read as Val() reads it.
struct TermoCriterio {
    int column;
    double value;
};

// Reads a criterion from left to right; anything but the form above is refused as a syntax error.
class LeitorCriterio {
  public:
    explicit LeitorCriterio(const QString& criterion) : m_criterion(criterion), m_text(criterion) {}

    // The terms in their order; columnOf gives the column of a field's name (and refuses an unknown
    // one as soon as it is read).
    template <typename ColumnOf> std::vector<TermoCriterio> terms(ColumnOf columnOf)
    {
        std::vector<TermoCriterio> terms;
        for (;;) {
            skipBlanks();
            if (!keyword(u"Val"))
                refuse();
            expect(u'(');
            const QString name = fieldName();
            expect(u')');
            expect(u'=');
            const QStringView number = numberText();
            terms.push_back({columnOf(name), valPrefix(number.toString())});
            skipBlanks();
            if (m_i == m_text.size())
                return terms;
            if (!keyword(u"And"))
                refuse();
        }
    }

  private:
    [[noreturn]] void refuse() const
    {
        fail(erro_banco::kSintaxe, QStringLiteral("Critério de pesquisa inválido: %1").arg(m_criterion));
    }

    bool isWordChar(qsizetype k) const
    {
        return k < m_text.size() && (m_text[k].isLetterOrNumber() || m_text[k] == u'_');
    }

    void skipBlanks()
    {
        while (m_i < m_text.size() && m_text[m_i].isSpace())
            ++m_i;
    }

    // The word, in any case, not followed by a letter, digit or underscore.
    bool keyword(QStringView word)
    {
        if (m_text.mid(m_i).startsWith(word, Qt::CaseInsensitive) && !isWordChar(m_i + word.size())) {
            m_i += word.size();
            return true;
        }
        return false;
    }

    void expect(QChar c)
    {
        skipBlanks();
        if (m_i >= m_text.size() || m_text[m_i] != c)
            refuse();
        ++m_i;
    }

    // A letter or underscore, then letters, digits and underscores.
    QString fieldName()
    {
        skipBlanks();
        const qsizetype start = m_i;
        if (m_i < m_text.size() && (m_text[m_i].isLetter() || m_text[m_i] == u'_'))
            while (isWordChar(m_i))
                ++m_i;
        if (m_i == start)
            refuse();
        return m_text.mid(start, m_i - start).toString();
    }

    // A sign, then digits with at most one point.
    QStringView numberText()
    {
        skipBlanks();
        const qsizetype start = m_i;
        if (m_i < m_text.size() && (m_text[m_i] == u'-' || m_text[m_i] == u'+'))
            ++m_i;
        qsizetype digits = 0;
        while (m_i < m_text.size() && ((m_text[m_i] >= u'0' && m_text[m_i] <= u'9') || m_text[m_i] == u'.')) {
            digits += m_text[m_i] != u'.';
            ++m_i;
        }
        if (digits == 0 || isWordChar(m_i))
            refuse();
        const QStringView number = m_text.mid(start, m_i - start);
        if (number.count(u'.') > 1)
            refuse();
        return number;
    }

    const QString& m_criterion;
    const QStringView m_text;
    qsizetype m_i = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Writes

namespace {

// The table columns that a write sets, each with its value.
struct Assignments {
    std::vector<QString> columns;
    std::vector<QVariant> values;
};

QString insertStatement(const QString& table, const std::vector<QString>& columns)
{
    if (columns.empty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table));
    QString names, marks;
    for (size_t k = 0; k < columns.size(); ++k) {
        names += (k ? QStringLiteral(", ") : QString()) + quoteIdentifier(columns[k]);
        marks += (k ? QStringLiteral(", ?") : QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdentifier(table), names, marks);
}

// The row is the statement's last parameter.
QString updateStatement(const QString& table, const std::vector<QString>& columns)
{
    QString assignments;
    for (size_t k = 0; k < columns.size(); ++k)
        assignments +=
            (k ? QStringLiteral(", ") : QString()) + quoteIdentifier(columns[k]) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?").arg(quoteIdentifier(table), assignments);
}

// Prepares and runs a write into stmt, binding the values in order and then, when given, the row id.
void runWrite(const DatabaseConnection& connection, Statement& stmt, const QString& sql,
              const std::vector<QVariant>& values, std::optional<sqlite3_int64> rowid = std::nullopt)
{
    connection.prepare(sql, stmt);
    for (size_t k = 0; k < values.size(); ++k)
        bindValue(connection, stmt.get(), int(k) + 1, values[k]);
    if (rowid)
        sqlite3_bind_int64(stmt.get(), int(values.size()) + 1, *rowid);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE)
        connection.failWith(rc, sql);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Recordset data

struct Recordset::Data {
    std::shared_ptr<DatabaseConnection> connection;
    RecordsetKind kind = RecordsetKind::Default;

    std::vector<QString> names;   // column names as the statement gives them
    std::vector<QVariant> cells;  // row-major, names.size() cells a row
    qsizetype rows = 0;
    qsizetype position = 0;  // == rows at eof
    bool noMatch = false;

    // Write-back of a dynaset over one table.
    bool updatable = false;
    QString table;
    std::vector<QString> origins;       // the table column behind each recordset column
    std::vector<sqlite3_int64> rowids;  // one a row

    enum class Mode { None, Adding, Editing } mode = Mode::None;
    std::vector<QVariant> buffer;
    std::vector<bool> changed;

    qsizetype columns() const { return qsizetype(names.size()); }

    int columnIndex(const QString& name) const
    {
        const int column = columnByName(names, name);
        if (column < 0)
            failNoColumn(name);
        return column;
    }

    const QVariant& cell(qsizetype row, int column) const { return cells[size_t(row * columns() + column)]; }

    // Whether every term holds for the row: the cell reads as a number (Val) equal to the term's.
    bool matches(qsizetype row, const std::vector<TermoCriterio>& terms) const
    {
        for (const TermoCriterio& term : terms) {
            const std::optional<double> value = valOfCell(cell(row, term.column));
            if (!value || *value != term.value)
                return false;
        }
        return true;
    }

    void requireCurrentRow() const
    {
        if (position >= rows)
            fail(erro_banco::kSemLinhaCorrente, QStringLiteral("Não há registro corrente."));
    }

    void requireWritable() const
    {
        if (kind == RecordsetKind::Snapshot)
            fail(erro_banco::kOperacaoInvalida,
                 QStringLiteral("Operação inválida: a consulta é somente para leitura."));
        if (!updatable)
            fail(erro_banco::kSomenteLeitura, QStringLiteral("Esta consulta não pode ser alterada."));
    }

    void cancelPending()
    {
        mode = Mode::None;
        buffer.clear();
        changed.clear();
    }

    void loadRows(sqlite3_stmt* stmt, bool hasRowid, const QString& sql)
    {
        const int total = sqlite3_column_count(stmt);
        const int first = hasRowid ? 1 : 0;
        for (int i = first; i < total; ++i)
            names.push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                connection->failWith(rc, sql);
            if (hasRowid)
                rowids.push_back(sqlite3_column_int64(stmt, 0));
            for (int i = first; i < total; ++i)
                cells.push_back(readCell(stmt, i));
            ++rows;
        }
    }

    // Whether the statement's columns (the row id first) all come straight from one table; fills in the
    // table and the origin of each column.
    bool describeSingleTable(sqlite3_stmt* stmt)
    {
        const int total = sqlite3_column_count(stmt);
        const char* rowidTable = sqlite3_column_table_name(stmt, 0);
        const char* rowidDatabase = sqlite3_column_database_name(stmt, 0);
        if (!rowidTable || !rowidDatabase || qstrcmp(rowidDatabase, "main") != 0)
            return false;
        std::vector<QString> columnOrigins;
        for (int i = 1; i < total; ++i) {
            const char* columnTable = sqlite3_column_table_name(stmt, i);
            const char* columnDatabase = sqlite3_column_database_name(stmt, i);
            const char* origin = sqlite3_column_origin_name(stmt, i);
            if (!columnTable || !origin || !columnDatabase || qstrcmp(columnDatabase, "main") != 0 ||
                sqlite3_stricmp(columnTable, rowidTable) != 0)
                return false;
            columnOrigins.push_back(QString::fromUtf8(origin));
        }
        table = QString::fromUtf8(rowidTable);
        origins = std::move(columnOrigins);
        return true;
    }

    // Reads the stored row back into the cells of row `row` (appending when row == rows).
    void reloadRow(qsizetype row, sqlite3_int64 rowid)
    {
        QString sql = QStringLiteral("SELECT ");
        for (qsizetype i = 0; i < columns(); ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + quoteIdentifier(origins[size_t(i)]);
        sql += QStringLiteral(" FROM %1 WHERE _rowid_ = ?").arg(quoteIdentifier(table));
        Statement stmt;
        connection->prepare(sql, stmt);
        sqlite3_bind_int64(stmt.get(), 1, rowid);
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            connection->failWith(rc, sql);
        std::vector<QVariant> values = rc == SQLITE_ROW ? std::vector<QVariant>() : buffer;
        if (rc == SQLITE_ROW)
            for (int i = 0; i < int(columns()); ++i)
                values.push_back(readCell(stmt.get(), i));
        if (row == rows) {
            cells.insert(cells.end(), std::make_move_iterator(values.begin()),
                         std::make_move_iterator(values.end()));
            rowids.push_back(rowid);
            ++rows;
        } else {
            std::move(values.begin(), values.end(), cells.begin() + row * columns());
        }
    }

    // The changed table columns with their values (a column named twice: the later value).
    Assignments pendingAssignments() const
    {
        Assignments set;
        for (qsizetype i = 0; i < columns(); ++i) {
            if (!changed[size_t(i)])
                continue;
            const QString& origin = origins[size_t(i)];
            qsizetype k = 0;
            while (k < qsizetype(set.columns.size()) &&
                   QString::compare(set.columns[size_t(k)], origin, Qt::CaseInsensitive))
                ++k;
            if (k == qsizetype(set.columns.size())) {
                set.columns.push_back(origin);
                set.values.push_back(buffer[size_t(i)]);
            } else {
                set.values[size_t(k)] = buffer[size_t(i)];
            }
        }
        return set;
    }

    // Stores a new row and reads it back as stored after the last row; the position stays where it
    // was, past the last row when it was there.
    void insertRow(const Assignments& set)
    {
        const QString sql = insertStatement(table, set.columns);
        Statement stmt;
        runWrite(*connection, stmt, sql, set.values);
        const sqlite3_int64 rowid = sqlite3_last_insert_rowid(connection->handle);
        stmt.reset();
        const qsizetype before = position;
        const bool wasAtEnd = before >= rows;
        reloadRow(rows, rowid);
        position = wasAtEnd ? rows : before;
    }

    // Stores the changes of the current row and reads it back as stored; fails when the row is gone.
    void updateRow(const Assignments& set)
    {
        const QString sql = updateStatement(table, set.columns);
        const sqlite3_int64 rowid = rowids[size_t(position)];
        Statement stmt;
        runWrite(*connection, stmt, sql, set.values, rowid);
        if (sqlite3_changes(connection->handle) == 0)
            fail(erro_banco::kRegistroExcluido, QStringLiteral("O registro foi excluído por outro usuário."));
        stmt.reset();
        reloadRow(position, rowid);
    }
};

Recordset::Recordset(std::unique_ptr<Data> data) : d(std::move(data)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

// ---------------------------------------------------------------------------------------------------
// Database

Database::Database(std::shared_ptr<DatabaseConnection> connection) : m_connection(std::move(connection)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Database Database::open(const QString& path)
{
    return Database(openConnection(path));
}

void Database::close()
{
    m_connection.reset();
}

bool Database::isOpen() const
{
    return m_connection != nullptr;
}

void Database::execute(const QString& sql)
{
    if (!m_connection)
        failClosed();
    const QString statement = translateStatement(sql);
    Statement stmt;
    m_connection->prepare(statement, stmt);
    if (sqlite3_column_count(stmt.get()) > 0)
        fail(erro_banco::kOperacaoInvalida,
             QStringLiteral("Uma consulta que retorna registros não pode ser executada: %1").arg(sql));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        m_connection->failWith(rc, sql);
}

namespace {

// The SELECT statement behind a table name (which must name an existing table) or a statement of the
// forms the program passes; anything else fails as the engine would.
QString selectFor(const DatabaseConnection& connection, const QString& tableOrSql)
{
    if (isPlainIdentifier(tableOrSql)) {
        Statement lookup;
        connection.prepare(
            QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
            lookup);
        bindValue(connection, lookup.get(), 1, tableOrSql);
        const int rc = sqlite3_step(lookup.get());
        if (rc == SQLITE_DONE)
            fail(erro_banco::kTabelaInexistente, QStringLiteral("Tabela inexistente: %1").arg(tableOrSql));
        if (rc != SQLITE_ROW)
            connection.failWith(rc);
        return QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(tableOrSql));
    }
    static const QRegularExpression select(QStringLiteral("^\\s*select\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString sql = translateStatement(tableOrSql);
    if (!select.match(sql).hasMatch()) {
        if (tableOrSql.trimmed().contains(u' '))
            fail(erro_banco::kOperacaoInvalida,
                 QStringLiteral("Operação inválida: a instrução não é uma consulta: %1").arg(tableOrSql));
        fail(erro_banco::kTabelaInexistente, QStringLiteral("Tabela inexistente: %1").arg(tableOrSql));
    }
    return sql;
}

// A prepared statement must read and return rows.
void requireQuery(sqlite3_stmt* stmt, const QString& tableOrSql)
{
    if (!sqlite3_stmt_readonly(stmt) || sqlite3_column_count(stmt) == 0)
        fail(erro_banco::kOperacaoInvalida,
             QStringLiteral("Operação inválida: a instrução não é uma consulta: %1").arg(tableOrSql));
}

}  // namespace

Recordset Database::openRecordset(const QString& tableOrSql, RecordsetKind kind)
{
    if (!m_connection)
        failClosed();
    const DatabaseConnection& connection = *m_connection;
    const QString sql = selectFor(connection, tableOrSql);

    auto data = std::make_unique<Recordset::Data>();
    data->connection = m_connection;
    data->kind = kind;

    Statement stmt;
    bool hasRowid = false;
    if (kind != RecordsetKind::Snapshot && !hasNonUpdatableClause(sql)) {
        // A writable recordset also reads each row's id, when the statement is one table's rows.
        static const QRegularExpression select(QStringLiteral("^\\s*select\\s"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QString withRowid =
            QStringLiteral("SELECT _rowid_ AS zev_rowid, ") + sql.mid(select.match(sql).capturedEnd());
        const QByteArray utf8 = withRowid.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(connection.handle, utf8.constData(), int(utf8.size()), stmt.out(), &tail) ==
                SQLITE_OK &&
            stmt.get() && onlySeparators(tail) && data->describeSingleTable(stmt.get())) {
            hasRowid = true;
            data->updatable = true;
        } else {
            stmt.reset();
        }
    }
    if (!hasRowid)
        connection.prepare(sql, stmt);
    requireQuery(stmt.get(), tableOrSql);
    data->loadRows(stmt.get(), hasRowid, sql);
    return Recordset(std::move(data));
}

namespace {

// PRAGMA quick_check over an open connection: 3049 when it finds damage.
void checkIntegrity(const DatabaseConnection& connection)
{
    Statement check;
    connection.prepare(QStringLiteral("PRAGMA quick_check"), check);
    bool sound = true;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || qstrcmp(text, "ok") != 0)
            sound = false;
    }
    if (rc != SQLITE_DONE)
        connection.failWith(rc);
    if (!sound)
        fail(erro_banco::kBancoDanificado,
             QStringLiteral("Banco de dados danificado: %1").arg(connection.path));
}

}  // namespace

void Database::repair(const QString& path)
{
    checkIntegrity(*openConnection(path));
}

void Database::compact(const QString& source, const QString& target)
{
    const QFileInfo targetInfo(target);
    if (target.isEmpty())
        fail(erro_banco::kArquivoEmUso, QStringLiteral("Não foi possível criar o arquivo: %1").arg(target));
    // A link at the target's name holds it too, also when it leads nowhere (exists() says false
    // then): the copy is never written through it.
    if (targetInfo.exists() || targetInfo.isSymLink())
        fail(erro_banco::kDestinoExiste, QStringLiteral("O arquivo de destino já existe: %1").arg(target));
    auto connection = openConnection(source);
    checkIntegrity(*connection);  // a damaged file is never copied as if it were sound

    const QString absoluteTarget = targetInfo.absoluteFilePath();
    // The copy is written without syncs of its own: the caller that puts it in place syncs it once
    // (renomeiaSobre), which costs one flush instead of SQLite's several.
    Statement noSync;
    connection->prepare(QStringLiteral("PRAGMA synchronous=OFF"), noSync);
    if (const int rc = sqlite3_step(noSync.get()); rc != SQLITE_DONE && rc != SQLITE_ROW)
        connection->failWith(rc);
    Statement vacuum;
    connection->prepare(QStringLiteral("VACUUM INTO ?1"), vacuum);
    bindValue(*connection, vacuum.get(), 1, absoluteTarget);
    const int rc = sqlite3_step(vacuum.get());
    if (rc != SQLITE_DONE) {
        vacuum.reset();
        QFile::remove(absoluteTarget);  // a partial copy; the target did not exist before
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            fail(erro_banco::kArquivoEmUso,
                 QStringLiteral("Não foi possível criar o arquivo: %1").arg(target));
        connection->failWith(rc);
    }
}

// ---------------------------------------------------------------------------------------------------
// Recordset

namespace {
// The recordset's data, or 3420 once it is closed (or moved from).
template <typename D> D& openData(const std::unique_ptr<D>& d)
{
    if (!d)
        failClosed();
    return *d;
}
}  // namespace

bool Recordset::eof() const
{
    const Data& data = openData(d);
    return data.position >= data.rows;
}

void Recordset::moveFirst()
{
    Data& data = openData(d);
    data.cancelPending();
    data.position = 0;
}

void Recordset::moveNext()
{
    Data& data = openData(d);
    data.cancelPending();
    data.requireCurrentRow();
    ++data.position;
}

int Recordset::recordCount() const
{
    return int(openData(d).rows);
}

QVariant Recordset::field(const QString& name) const
{
    const Data& data = openData(d);
    const int column = data.columnIndex(name);
    if (data.mode != Data::Mode::None)
        return data.buffer[size_t(column)];
    data.requireCurrentRow();
    return data.cell(data.position, column);
}

QString Recordset::text(const QString& name) const
{
    return field(name).toString();
}

void Recordset::findFirst(const QString& criterion)
{
    Data& data = openData(d);
    const std::vector<TermoCriterio> terms =
        LeitorCriterio(criterion).terms([&](const QString& name) { return data.columnIndex(name); });
    data.cancelPending();
    for (qsizetype row = 0; row < data.rows; ++row) {
        if (data.matches(row, terms)) {
            data.position = row;
            data.noMatch = false;
            return;
        }
    }
    data.noMatch = true;
}

bool Recordset::noMatch() const
{
    return openData(d).noMatch;
}

void Recordset::addNew()
{
    Data& data = openData(d);
    data.requireWritable();
    data.buffer.assign(size_t(data.columns()), QVariant());
    data.changed.assign(size_t(data.columns()), false);
    data.mode = Data::Mode::Adding;
}

void Recordset::edit()
{
    Data& data = openData(d);
    data.requireWritable();
    data.requireCurrentRow();
    data.buffer.assign(data.cells.begin() + data.position * data.columns(),
                       data.cells.begin() + (data.position + 1) * data.columns());
    data.changed.assign(size_t(data.columns()), false);
    data.mode = Data::Mode::Editing;
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    Data& data = openData(d);
    data.requireWritable();
    const int column = data.columnIndex(name);
    if (data.mode == Data::Mode::None)
        fail(erro_banco::kSemEdicao, QStringLiteral("Alteração sem AddNew ou Edit: %1").arg(name));
    data.buffer[size_t(column)] = value;
    data.changed[size_t(column)] = true;
}

void Recordset::update()
{
    Data& data = openData(d);
    data.requireWritable();
    if (data.mode == Data::Mode::None)
        fail(erro_banco::kSemEdicao, QStringLiteral("Gravação sem AddNew ou Edit."));
    const Assignments set = data.pendingAssignments();
    if (data.mode == Data::Mode::Adding)
        data.insertRow(set);
    else if (!set.columns.empty())
        data.updateRow(set);
    data.cancelPending();
}

void Recordset::close()
{
    d.reset();
}

// ---------------------------------------------------------------------------------------------------
// Cursor

std::optional<double> Cursor::valOf(const Cell& cell)
{
    switch (cell.type) {
    case Type::Null:
        return std::nullopt;
    case Type::Integer:
        return double(cell.integer);
    case Type::Real:
        return cell.real;
    case Type::Text:
    case Type::Blob:
        return valPrefix(QString::fromUtf8(cell.bytes.data(), qsizetype(cell.bytes.size())));
    }
    return std::nullopt;
}

struct Cursor::Data {
    std::shared_ptr<DatabaseConnection> connection;
    Statement stmt;
    QString sql;
    std::vector<QString> names;
    bool onRow = false;

    sqlite3_stmt* current() const
    {
        if (!onRow)
            fail(erro_banco::kSemLinhaCorrente, QStringLiteral("Não há registro corrente."));
        return stmt.get();
    }
    void requireColumn(int column) const
    {
        if (column < 0 || column >= int(names.size()))
            fail(erro_banco::kCampoInexistente, QStringLiteral("Campo inexistente: %1").arg(column));
    }
};

Cursor Database::openCursor(const QString& tableOrSql)
{
    if (!m_connection)
        failClosed();
    auto data = std::make_unique<Cursor::Data>();
    data->connection = m_connection;
    data->sql = selectFor(*m_connection, tableOrSql);
    m_connection->prepare(data->sql, data->stmt);
    requireQuery(data->stmt.get(), tableOrSql);
    const int total = sqlite3_column_count(data->stmt.get());
    for (int i = 0; i < total; ++i)
        data->names.push_back(QString::fromUtf8(sqlite3_column_name(data->stmt.get(), i)));
    return Cursor(std::move(data));
}

Cursor::Cursor(std::unique_ptr<Data> data) : d(std::move(data)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

bool Cursor::next()
{
    Data& data = openData(d);
    if (!data.stmt.get())
        return false;  // already past the last row
    const int rc = sqlite3_step(data.stmt.get());
    if (rc == SQLITE_ROW) {
        data.onRow = true;
        return true;
    }
    data.onRow = false;
    if (rc != SQLITE_DONE)
        data.connection->failWith(rc, data.sql);
    data.stmt.reset();
    return false;
}

int Cursor::column(const QString& name) const
{
    const int column = columnByName(openData(d).names, name);
    if (column < 0)
        failNoColumn(name);
    return column;
}

std::optional<int> Cursor::findColumn(const QString& name) const
{
    const int column = columnByName(openData(d).names, name);
    return column < 0 ? std::nullopt : std::optional<int>(column);
}

Cursor::Cell Cursor::cell(int column) const
{
    const Data& data = openData(d);
    data.requireColumn(column);
    sqlite3_stmt* stmt = data.current();
    Cell cell;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        cell.type = Type::Integer;
        cell.integer = sqlite3_column_int64(stmt, column);
        break;
    case SQLITE_FLOAT:
        cell.type = Type::Real;
        cell.real = sqlite3_column_double(stmt, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = sqlite3_column_type(stmt, column) == SQLITE_TEXT;
        cell.type = text ? Type::Text : Type::Blob;
        const void* start = text ? static_cast<const void*>(sqlite3_column_text(stmt, column))
                                 : sqlite3_column_blob(stmt, column);
        if (start)
            cell.bytes =
                std::string_view(static_cast<const char*>(start), size_t(sqlite3_column_bytes(stmt, column)));
        break;
    }
    default:
        break;
    }
    return cell;
}

QVariant Cursor::value(int column) const
{
    const Data& data = openData(d);
    data.requireColumn(column);
    return readCell(data.current(), column);
}

void Cursor::close()
{
    d.reset();
}

}  // namespace zev
